#include "screens/home/rm_main_controller.h"

#include "app/choreo.h"
#include "storage/save_file.h"

namespace sky::app {

void RmMainController::on_create() { roomtransition_main_open(rt()); }

void roomtransition_main_open(Runtime& rt)
{
    if (app_of(rt).state.mainscreen_emptystate_show == 1) return; // the empty state has no menu
    Choreo(rt).fab_enter(1);
}

void roomtransition_main_close(Runtime& rt, int screen_code)
{
    AppState& st = app_of(rt).state;
    if (st.mainscreen_emptystate_show == 1) {
        storage::ini_have_used_save(rt.data_dir(), st);
        Choreo::closing(rt, screen_code);
        return;
    }
    Choreo::closing(rt, screen_code).fab_leave(1);
}

} // namespace sky::app
