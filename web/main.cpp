// ポルカノ in the browser: the page's one form, played until the page is
// closed. It reads nothing from its address but a closing #marks, nothing
// from storage or cookies, and stores nothing.
#include <emscripten/bind.h>
#include <memory>

#include "page.h"

namespace {

std::unique_ptr<porukano::web::Page> page;

void handlePageEvent(emscripten::val event)
{
    if (page) page->handle(std::move(event));
}

}  // namespace

EMSCRIPTEN_BINDINGS(porukano) { emscripten::function("handlePageEvent", &handlePageEvent); }

int main()
{
    page = std::make_unique<porukano::web::Page>(porukano::web::document().call<emscripten::val>(
        "getElementById", std::string("Form1")));
    page->load();
    return 0;
}
