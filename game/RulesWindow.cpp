// "Regole del gioco": the rules of the game in a window of their own, opened
// from the "?" menu or with F1 while the hand goes on.
#include "game/FormMain.h"

#include "resources/resource.h"
#include "toolkit/FormText.h"
#include "toolkit/Menu.h"
#include "toolkit/TextServices.h"

namespace MyGame {

namespace {

const char* const RulesTitle = "Regole del gioco";

} // namespace

void FormMain::AddRulesItem(Tavrik::CommandHandler handler) {
    menuItemRegole = new Tavrik::SubMenu(menuHelp, std::string("&") + RulesTitle + "\tF1");
    menuItemRegole->commandHandler = handler;
}

void FormMain::ShowRules() {
    if (rulesWindow == nullptr || (rulesWindow->created && !rulesWindow->IsOpen())) {
        delete rulesWindow;
        rulesWindow = new Tavrik::FormText(this);
        rulesWindow->SetText(std::string(RulesTitle));
        rulesWindow->iconId = IDI_CARVELLA;
        rulesWindow->heading = Tavrik::TextToWide(RulesTitle);
        rulesWindow->body = Tavrik::TextResource(instance, IDR_RULES);
    }
    rulesWindow->Open();
}

} // namespace MyGame
