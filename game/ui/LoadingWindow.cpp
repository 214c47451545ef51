/*
 * Makes the loading window known to the component registry and ties its LoadingProgress handler to
 * the bus between InitMsg and ClearMsg.
 */
#include "game/ui/LoadingWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "game/framework/Send.h"

namespace islet {

ISLET_REGISTER_COMPONENT(LoadingWindow);

void LoadingWindow::InitMsg() { Send::Register(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress); }

void LoadingWindow::ClearMsg() {
  Send::Unregister(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress);
}

void LoadingWindow::OnLoadingProgress(const Objs& objs) { (void)objs; }

}  // namespace islet
