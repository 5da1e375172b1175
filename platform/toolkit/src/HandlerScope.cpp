// Apart from the window code, so that a program's message loop can count its
// dispatches without taking the rest of the toolkit along.
#include "HandlerScope.h"

#include <vector>

#include "duilib/Window.h"

namespace DuiLib {
namespace {

// Handler scopes open on this thread, and the objects disposed under them.
thread_local int t_handlerDepth = 0;
thread_local std::vector<CWindowWnd*> t_disposed;

}  // namespace

void FreeAfterHandlers(CWindowWnd* object)
{
    t_disposed.push_back(object);
}

HandlerScope::HandlerScope()
{
    ++t_handlerDepth;
}

HandlerScope::~HandlerScope()
{
    if (t_handlerDepth > 1) {
        --t_handlerDepth;
        return;
    }
    // Still counted while they go: a destructor that disposes the windows the
    // object held adds them to the list this loop works through.
    while (!t_disposed.empty()) {
        CWindowWnd* object = t_disposed.back();
        t_disposed.pop_back();
        delete object;
    }
    --t_handlerDepth;
}

}  // namespace DuiLib
