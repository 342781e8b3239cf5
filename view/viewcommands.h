#pragma once

#include "view/viewrules.h"

#include <QString>
#include <QtGlobal>

#include <array>

class CM7310Doc;
class ViewCommands;
struct ViewParts;
struct tagDATECTRLINFO;

namespace Platform {
class CommandState;
}

// One command of the screen: the name it is registered with at the host, its id, what it
// does and when the host shows it enabled (no rule: always).
struct CommandRow
{
    const char16_t *name;
    uint id;
    void (ViewCommands::*handler)();
    bool (*enabled)(const ViewRules::CommandContext &);
};

constexpr int CommandCount = 18;

// The 18 commands in the order they are registered with the host.
const std::array<CommandRow, CommandCount> &CommandRows();

// The commands of the employee screen, from the host's menu and tool bar and from the
// header's buttons.
class ViewCommands
{
public:
    explicit ViewCommands(ViewParts &parts);

    // The state of one command on the host's refresh; the header's buttons follow it.
    void UpdateState(Platform::CommandState &state);

    void Register();
    void RegisterAsHistory();
    void StandardDate();
    void ModifyCode();
    void Previous();
    void Next();
    void CopyMaster();
    void Delete();
    void Refresh();
    void Find();
    void OpenReference();
    void Close();
    void SetFirst();
    void Help();
    void Reset();
    void TurnDisplay();
    void Face();
    void Map();

private:
    void prevNext(bool backward);
    bool showAdjacent(CM7310Doc &document, const QString &code, bool backward);
    void endWithoutAdjacent(bool backward,
                            const QString &shown,
                            bool showShownAgain,
                            bool nothingShown);
    void showAgain(const QString &code);
    void image(int kind);
    void commitCodeFieldFocus();
    bool isOtherEmployeesCodeShown() const;
    int runDateDialog(tagDATECTRLINFO &request);
    void setEmployeeListFilter(qint32 date);

    ViewParts &m_p;
};
