// JSON form of a key press.
#include "rhythm/Ana.h"

Value Ana::toValue() const {
    Value ana = Value::object();
    ana["hitTime"] = hitTime;
    ana["nearestNote"] = nearestNote ? Value(*nearestNote) : Value();
    ana["hit"] = hit;
    ana["hitJudge"] = hitJudge;
    ana["key"] = key;
    return ana;
}
