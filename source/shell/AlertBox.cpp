// The window's alert box; alerts are also traced as "alert <title>: <message>" (and are all there is
// when no window exists, as in tools and unit tests).
#include "shell/AlertBox.h"

#include "app/Application.h"
#include "app/Window.h"
#include "core/Trace.h"

void AlertBox::show(const std::string& message, const std::string& title) {
    trace("alert " + title + ": " + message);
    Application* app = Application::current();
    if (app && app->window()) app->window()->alert(message, title);
}
