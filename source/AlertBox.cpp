// Alerts are traced as "alert <title>: <message>" before they are shown.
#include "AlertBox.h"

#include "core/Trace.h"

void AlertBox::show(const std::string& message, const std::string& title) {
    trace("alert " + title + ": " + message);
}
