/*
 * Connects the window's one message handler to the bus in InitMsg and disconnects it in ClearMsg
 * through the same table; the handler ignores its payload.
 */
#include "game/view/ui/LoadingWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "game/model/bus/Send.h"

namespace islet {

ISLET_REGISTER_COMPONENT(LoadingWindow);

const Send::Listener<LoadingWindow> LoadingWindow::kListeners[] = {
    {SendType::LoadingProgress, &LoadingWindow::OnLoadingProgress},
};

void LoadingWindow::InitMsg() { Send::RegisterAll(this, kListeners); }

void LoadingWindow::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void LoadingWindow::OnLoadingProgress(const Objs& objs) { (void)objs; }

}  // namespace islet
