#pragma once

#include "pages/focusdirector.h"
#include "pages/pagehost.h"
#include "platform/view.h"
#include "record/docview.h"
#include "record/historyitem.h"
#include "settings/initcfgmanager.h"
#include "suite/components/interfaces.h"
#include "suite/dialogs/qmxmaster2.h"
#include "view/m7310viewpages.h"
#include "view/viewparts.h"

#include <QFont>

#include <functional>
#include <memory>

class CDisplayInfo;
class ComError;
class IM7310Page;
class QKeyEvent;
class ViewCommands;

// The employee screen. It makes and owns its parts (see docs/developers.md):
//   ViewHeader        the header's controls          viewheader.h
//   ViewPageStack     the tab control and the pages   viewpagestack.h
//   ViewStates        how the screen follows the document   viewstates.h
//   ViewCodeEntry     code entry and reference lists  viewcodeentry.h
//   ViewLookups       the lookups it keeps            viewlookups.h
//   ViewPageServices  what pages and focus director ask of it   viewpageservices.h
//   ViewCommands      the 18 commands, one table      viewcommands.h
//   ViewRegistration  登録, 履歴登録, saving before leaving   viewregistration.h
// and keeps the life cycle (m7310viewopening.cpp), the window messages, the key routing
// (m7310viewkeys.cpp), the document's notices and the one catch point for component errors.
class CM7310View
    : public Platform::FormView
    , public IM7310DocView
{
    Q_OBJECT

public:
    CM7310View();
    ~CM7310View() override;

    // Measures "Ｗ" in the screen font (tests fix the units); returns the previous one.
    using UnitMeasure = std::function<QSize(const QFont &)>;
    static UnitMeasure SetUnitMeasure(UnitMeasure measure);

    // Make the settings manager and the focus director. A maker that answers null or
    // throws (other than a component error) stands for a part that cannot be created;
    // tests use that. Returns the previous makers; empty makers restore the defaults.
    struct PartMakers
    {
        std::function<std::unique_ptr<CInitCfgManager>(const QString &moduleName)> settings;
        std::function<std::unique_ptr<CFocusDirector>(CInitCfgManager &, IFocusView &)> focus;
    };
    static PartMakers SetPartMakers(PartMakers makers);

    bool OnCreate() override;
    void OnInitialUpdate() override;
    bool IsReady() const override { return m_initialised || m_closeRequested; }
    // The initial load has succeeded.
    bool IsInitialised() const { return m_initialised; }

    // Runs work as a user action: a component error is shown in the component error box
    // (the one place the view does so for its actions). True when no error escaped.
    bool Guarded(const std::function<void()> &work);

    // ---- IM7310DocView ----------------------------------------------------------------
    bool CheckOrganisation(qint32 organisationKey) override;
    // The one place where the document's notices are decoded.
    void OnDocumentNotice(int hint, const void *payload) override;
    QWidget *MessageOwner() override { return this; }

    // ---- The parts' state, for the tests ---------------------------------------------------
    CM7310Doc *Document() const { return m_parts.document; }
    CFocusDirector *FocusDirector() const { return m_parts.focus; }
    CInitCfgManager *Settings() const { return m_parts.settings; }
    IM7310Page *Page(int key) const;
    bool IsSearchMode() const;
    QString LastCode() const;
    int CurrentPeriodIndex() const;
    qint16 DateForm();
    bool BeginEdit(bool reload);
    QWidget *FocusPage(int page) const;
    void ShowFocusPage(int page);
    void SetHeaderName(const QString &lastName,
                       const QString &lastReading,
                       const QString &firstName,
                       const QString &firstReading);
    // The code field's commit (also after a selection from the employee list).
    void OnCodeEntered();
    // Selects a page's tab, shows the page and puts the focus on its first field.
    void SelectPage(int key);

protected:
    bool OnWindowMessage(Platform::WindowMessage &message) override;
    bool OnCmdMsg(uint id) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerCommands();
    bool createBasicInfo();
    void failInitialUpdate(const QString &text);
    // Fails with the component's status text, or the error's when it has none.
    void failInitialUpdate(const ComError &error);
    bool createSettingsAndFocus();
    void createScreen();
    void connectHeader();
    void layoutControls(bool firstTime);
    void sendFontToChildren();
    void logUsage(int event);
    Platform::LRESULT onInitialLoad();
    bool handleWindowMessage(Platform::WindowMessage &message);
    Platform::LRESULT answerShownCode(QString *code) const;
    void onButtonFocus(QWidget *button, int guidance);
    bool routeKey(QObject *receiver, QKeyEvent *key);
    bool routePageMnemonic(QWidget *focused, const QKeyEvent *key);

    // Owned, in the order of their ending; m_parts points at them.
    std::unique_ptr<IBasicInfo> m_basic;
    std::unique_ptr<CInitCfgManager> m_settings;
    std::unique_ptr<CFocusDirector> m_focus;
    std::unique_ptr<ViewHeader> m_header;
    std::unique_ptr<ViewPageStack> m_pages;
    std::unique_ptr<ViewLookups> m_lookups;
    std::unique_ptr<ViewStates> m_states;
    std::unique_ptr<ViewCodeEntry> m_codeEntry;
    std::unique_ptr<ViewPageServices> m_services;
    std::unique_ptr<ViewCommands> m_commands;
    std::unique_ptr<ViewRegistration> m_registration;
    ViewParts m_parts;
    QString m_computerName;
    bool m_initialised = false;
    bool m_closeRequested = false;
};
