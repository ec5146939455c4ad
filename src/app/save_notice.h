#pragma once
// A save that failed, said on screen: storage only reports whether the file was stored;
// the app says so (once while the text is queued or shown) and goes on with what it holds
// in memory.

#include "model/app_state.h"

namespace sky::app {

// Returns `saved`.
inline bool notice_if_not_saved(AppState& s, bool saved)
{
    if (!saved) s.notices.post(kNoticeSaveFailed);
    return saved;
}

} // namespace sky::app
