// Dynamic values: kinds, calls and conversions.
#include "reflect/Dynamic.h"

#include "core/FlxBasic.h"
#include "reflect/Type.h"

// Storage is split over four members and a constructor fills at most one, so kind() tells the
// variants apart by testing them in turn. A null object pointer or an empty function therefore
// reads as Null. A list sits behind a shared pointer to const, so copies of a Dynamic share its
// entries and cannot alter them.
Dynamic::Dynamic(std::shared_ptr<FlxBasic> object) : object_(std::move(object)) {}

Dynamic::Dynamic(Function function) : function_(std::move(function)) {}

Dynamic::Dynamic(std::vector<Dynamic> list) : list_(std::make_shared<const std::vector<Dynamic>>(std::move(list))) {}

const std::vector<Dynamic>& Dynamic::list() const {
    static const std::vector<Dynamic> none;
    return list_ ? *list_ : none;
}

Dynamic::Kind Dynamic::kind() const {
    if (object_) return Kind::Instance;
    if (function_) return Kind::Function;
    if (list_) return Kind::List;
    if (value_.is_null()) return Kind::Null;
    if (value_.is_boolean()) return Kind::Bool;
    // Int has to be tested before the general number check: 7 is Int, while 3000000000 does not
    // fit 32 bits and falls through to Float.
    if (Dyn::isInt(value_)) return Kind::Int;
    if (value_.is_number()) return Kind::Float;
    if (value_.is_string()) return Kind::String;
    if (value_.is_array()) return Kind::Array;
    return Kind::Object;
}

Dynamic Dynamic::call(const std::vector<Dynamic>& args) const { return function_ ? function_(args) : Dynamic(); }

bool Dynamic::toBool() const { return object_ || function_ || list_ || Dyn::toBool(value_); }

std::string Dynamic::toString() const {
    if (object_) return Type::getClassName(*object_);
    if (function_) return "<function>";
    if (list_) {
        std::string text = "[";
        for (const Dynamic& entry : *list_) text += (text.size() > 1 ? "," : "") + entry.toString();
        return text + "]";
    }
    return Dyn::toString(value_);
}

bool Dynamic::operator==(const Dynamic& other) const {
    // Int 1 and Float 1.0 differ because their kinds do. Past this check other.list_ is set
    // whenever list_ is, so both can be dereferenced.
    if (kind() != other.kind()) return false;
    if (object_) return object_ == other.object_;
    if (function_) return false;  // functions have no identity to compare
    if (list_) return *list_ == *other.list_;
    return value_ == other.value_;
}
