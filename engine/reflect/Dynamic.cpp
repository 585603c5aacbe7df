// Dynamic values: kinds, calls and conversions.
#include "reflect/Dynamic.h"

#include "core/FlxBasic.h"
#include "reflect/Type.h"

Dynamic::Dynamic(std::shared_ptr<FlxBasic> object) : object_(std::move(object)) {}

Dynamic::Dynamic(Function function) : function_(std::move(function)) {}

Dynamic::Kind Dynamic::kind() const {
    if (object_) return Kind::Instance;
    if (function_) return Kind::Function;
    if (value_.is_null()) return Kind::Null;
    if (value_.is_boolean()) return Kind::Bool;
    if (Dyn::isInt(value_)) return Kind::Int;
    if (value_.is_number()) return Kind::Float;
    if (value_.is_string()) return Kind::String;
    if (value_.is_array()) return Kind::Array;
    return Kind::Object;
}

Dynamic Dynamic::call(const std::vector<Dynamic>& args) const { return function_ ? function_(args) : Dynamic(); }

bool Dynamic::toBool() const { return object_ || function_ || Dyn::toBool(value_); }

std::string Dynamic::toString() const {
    if (object_) return Type::getClassName(*object_);
    if (function_) return "<function>";
    return Dyn::toString(value_);
}

bool Dynamic::operator==(const Dynamic& other) const {
    if (kind() != other.kind()) return false;
    if (object_) return object_ == other.object_;
    if (function_) return false;  // functions have no identity to compare
    return value_ == other.value_;
}
