#include "plix/binding/app_context.h"

#include "app/log.h"

AppContext& AppContext::instance() {
    static AppContext context;
    return context;
}

void AppContext::setCurrentApp(std::int32_t app) {
    // One exchange, so that the logged previous id is the one replaced even
    // when two threads switch at the same time.
    const std::int32_t previous = currentApp.exchange(app);
    plix::Logger("AppContext").log("setCurrentApp:", app, "PreviousApp", previous);
}
