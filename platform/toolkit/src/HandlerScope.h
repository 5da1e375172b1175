#pragma once

namespace DuiLib {

class CWindowWnd;

// Deletes the object as the outermost HandlerScope of the thread ends; the
// caller holds a scope open.
void FreeAfterHandlers(CWindowWnd* object);

}  // namespace DuiLib
