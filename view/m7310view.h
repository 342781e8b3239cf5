#pragma once

#include "settings/initcfgmanager.h"
#include "pages/focusdirector.h"
#include "pages/pagehost.h"
#include "platform/view.h"
#include "record/docview.h"
#include "record/historyitem.h"
#include "suite/components/interfaces.h"
#include "suite/dialogs/qmxmaster2.h"
#include "view/m7310viewpages.h"

#include <QDateTime>
#include <QFont>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class CBevelLine;
class CDisplayInfo;
class CInitCfgManager;
class CM7310Doc;
class CQMX88Master2;
class CQmxButton;
class CQmxButtonEx;
class CQmxEdit;
class CQmxTbl2;
class CSearchCondition;
class CStateStatic;
class CTabCtrlEx;
class ComError;
class CInvalidException;
class IBasicInfo;
class ILookup;
class IM7310Page;
class QComboBox;
class QLabel;
struct tagDATECTRLINFO;

// The employee screen: header (code, buttons, usage periods, reference date, state),
// the tab control with the record pages, the services the pages and the document call,
// and the 18 commands. Split by concern:
//   m7310view.cpp      life cycle, messages, key routing, the one component-error catch
//   viewlayout.cpp     controls and their positions
//   viewheader.cpp     display states, notices, show / clear / reset, periods, settings
//   viewcodeentry.cpp  code and classification entry, lookups and reference lists
//   viewcommands.cpp   the commands and their states
//   viewregister.cpp   registration, saving before leaving, the date check
//   viewservices.cpp   services for pages, document and focus director
class CM7310View
    : public Platform::FormView
    , public IM7310DocView
    , public IPageHost
    , public IFocusView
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

    int UnitHeight() const { return m_unitHeight; }
    int UnitWidth() const { return m_unitWidth; }
    CM7310Doc *Document() const { return m_document; }
    bool IsSearchMode() const { return m_searchMode; }
    QString LastCode() const { return m_lastCode; }
    int CurrentPeriodIndex() const { return m_currentPeriod; }
    IM7310Page *Page(int key) const;
    CFocusDirector *FocusDirector() const { return m_focus.get(); }
    CInitCfgManager *Settings() const { return m_settings.get(); }

    // Runs work as a user action: a component error is shown in the component error box
    // (the one place the view does so for its actions). True when no error escaped.
    bool Guarded(const std::function<void()> &work);

    // ---- IM7310DocView ----------------------------------------------------------------
    bool CheckOrganisation(qint32 organisationKey) override;
    void OnDocumentNotice(int hint, const void *payload) override;
    QWidget *MessageOwner() override { return this; }

    // ---- IPageHost ----------------------------------------------------------------------
    int DocumentMode() const override;
    qint32 ReferenceDate() const override;
    qint16 DateForm() override;
    qint16 KanaForm() override;
    qint16 ReducedItemSet() const override;
    QSize UnitSize() const override { return {m_unitWidth, m_unitHeight}; }
    const CPicture &Picture(int kind) const override;
    QWidget *MessageOwner() const override { return const_cast<CM7310View *>(this); }
    bool BeginEdit(bool reload) override;
    void MainPageIntoRecord(CDisplayInfo &record) override;
    void ShowMainPageAgain() override;
    void SetStatusText(int textId, const QString &text) override;
    void ScrollIntoView(QWidget *control) override;
    Platform::LRESULT KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam) override;
    bool IsNavigatingBackward() const override;
    void FocusCodeField() override;
    void SetCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void ClearCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    bool TestCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form) override;
    void ShowDateCells(qint32 date,
                       CQmxTbl2 *grid,
                       const QString &era,
                       const QString &year,
                       const QString &month,
                       const QString &day,
                       const QString &weekday) override;
    qint32 DateFromCells(CQmxTbl2 *grid,
                         const QString &era,
                         const QString &year,
                         const QString &month,
                         const QString &day) override;
    void RefreshDateCells(CQmxTbl2 *grid,
                          const QString &era,
                          const QString &year,
                          const QString &month,
                          const QString &day,
                          const QString &weekday) override;
    void SetHeaderName(const QString &lastName,
                       const QString &lastReading,
                       const QString &firstName,
                       const QString &firstReading) override;
    ILookup *Lookup(int type) override;
    CQMX88Master2 *MasterLookup() override;
    void OpenReferenceList(ILookup *lookup,
                           QWidget *opener,
                           QObject *caller,
                           qint32 date,
                           int openType,
                           const QString &initialText) override;
    void OpenMasterReferenceList(CQMX88Master2 *master,
                                 QWidget *opener,
                                 QObject *caller,
                                 qint32 date,
                                 int fieldKind,
                                 const QString &initialText) override;

    // ---- IFocusView ---------------------------------------------------------------------
    QWidget *FocusPage(int page) const override;
    void ShowFocusPage(int page) override;
    QWidget *ViewControl(int id) const override;
    QList<QWidget *> ViewTabOrder() const override;
    void ScrollIntoView(QWidget *control, const QRect &rect) override;

    // ---- Used by the commands and the tests ------------------------------------------------
    void GatherRecord(CDisplayInfo &record);
    void Reset();
    void SelectPage(int key);
    // The code field's commit (also after a selection from the employee list).
    void OnCodeEntered();
    void OnClassificationEntered();

protected:
    bool OnWindowMessage(Platform::WindowMessage &message) override;
    bool OnCmdMsg(uint id) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // m7310view.cpp
    void failInitialUpdate(const QString &text);
    bool createSettingsAndFocus();
    void logUsage(int event);
    bool routeKey(QObject *receiver, QKeyEvent *key);
    bool handleWindowMessage(Platform::WindowMessage &message);
    Platform::LRESULT onInitialLoad();
    void onFocusNext(QWidget *control);
    void onButtonFocus(QWidget *button, int textId);
    void showComError(const ComError &error);

    // viewlayout.cpp
    void createControls();
    void setUpFirstTime();
    void createPageTabs();
    void layoutControls(bool firstTime);
    void placePages();
    void sendFontToChildren();
    void removeUnavailableTabs();
    void disableUnavailablePage(int key, QWidget *page);
    void adoptPage(int key, QWidget *page);

    // viewheader.cpp
    void applyMode(int mode);
    void showRecord(const CDisplayInfo *record);
    void clear(bool emptyCode);
    void showReferenceDate(bool plain, qint32 date);
    void fillPeriods(const HistoryList &periods);
    void onPeriodSelected(int index);
    void applySettings(bool firstTime, qint32 date);
    void matchClassification(const QString *groupCode);
    Platform::LRESULT onEditRefused(int reason);
    void focusResetButton();
    bool isCurrentPeriodSelected() const;
    qint32 selectedPeriodStart() const;
    void setDeleteEnabled(bool enabled);
    void setModeAfterView(); // 4 -> 3 in search mode, else 2

    // viewcodeentry.cpp
    bool setEmployeeListFilter(const QString &code, qint32 date);
    void prepareLookups(int bits);
    void onCodeLookup();
    void onClassificationLookup();
    void onOpenReference();
    Platform::LRESULT onReferenceSelected(Platform::WindowMessage &message);
    void onReferenceFocusBack(QWidget *opener);
    void codeEnteredNew(const QString &code);
    void codeEnteredExisting(const QString &code);
    ILookup *lookupOfType(int type) const;

    // viewcommands.cpp
    void registerCommands();
    void updateCommandState(Platform::CommandState &state);
    bool isOtherEmployeesCodeShown() const;
    void onPrevNext(bool backward);
    void showAgain(const QString &code);
    void onStandardDate();
    void onModifyCode();
    void onCopyMaster();
    void onDelete();
    void onRefresh();
    void onFind();
    void onSetFirst();
    void onImage(int kind);
    void onTurnDisplay();
    void commitCodeFieldFocus();
    int runDateDialog(tagDATECTRLINFO &request);
    // The dialogs of the module's other parts (each one place to fill).
    bool runSearchDialog(CSearchCondition &conditions);
    bool runInitialSettingsDialog();
    bool runSortOrderDialog();
    int runImageDialog(int kind);

    // viewregister.cpp
    void onRegister(bool asHistory);
    bool registerRecord(bool asHistory);
    bool decideStartDate(bool asHistory, qint32 &start);
    bool checkDateCells(const CDisplayInfo &record);
    bool saveBeforeLeaving(bool &saved);
    void showInvalid(const CInvalidException &error);
    void raiseToEarliest(qint32 &date) const;

    // viewservices.cpp
    QWidget *pageWidget(int key) const; // builds the page when it is not built yet
    QWidget *builtPageWidget(int key) const;
    void showPageArea(int key);
    void focusOfPage(int key);

    // ---- Members, in the order of ownership --------------------------------------------
    std::unique_ptr<IBasicInfo> m_basic;
    std::unique_ptr<CInitCfgManager> m_settings;
    std::unique_ptr<CFocusDirector> m_focus;
    CM7310Doc *m_document = nullptr;
    M7310ViewPages::PageSet m_pages{};
    CStateStatic *m_stateDisplay = nullptr;
    std::unique_ptr<ILookup> m_classLookup;
    std::unique_ptr<ILookup> m_lookup0;
    std::unique_ptr<ILookup> m_lookup1;
    std::unique_ptr<ILookup> m_lookup3;
    std::unique_ptr<CQMX88Master2> m_master2;
    std::unique_ptr<CQMX88Master2> m_employeeList;
    QFont m_screenFont;
    int m_unitHeight = 0;
    int m_unitWidth = 0;
    bool m_initialised = false;
    bool m_searchMode = false;
    QString m_classification;
    QString m_appliedClassification;
    QString m_lastCode;
    int m_currentPeriod = -1;
    double m_updateTime = 0.0;
    QString m_computerName;

    // Controls of template 101.
    CTabCtrlEx *m_tab = nullptr;
    QComboBox *m_history = nullptr;
    CQmxButtonEx *m_regist = nullptr;
    CQmxButtonEx *m_registAs = nullptr;
    CQmxButtonEx *m_delete = nullptr;
    CQmxButtonEx *m_reset = nullptr;
    CQmxButtonEx *m_searchEnd = nullptr;
    CQmxEdit *m_code = nullptr;
    CQmxButton *m_codeRef = nullptr;
    CQmxEdit *m_class = nullptr;
    CQmxButton *m_classRef = nullptr;
    CQmxTbl2 *m_headName = nullptr;
    QLabel *m_classLabel = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLabel *m_historyLabel = nullptr;
    QLabel *m_stdDate = nullptr;
    QLabel *m_noHistory = nullptr;
    CBevelLine *m_line1 = nullptr;
    CBevelLine *m_line2 = nullptr;
    std::array<QWidget *, 4> m_pageAreas{}; // the page, or an empty area for a page not built

    // Key state of the key being handled (navigation direction of the grids).
    int m_navigationKey = 0;
    bool m_navigationShift = false;
    bool m_closeRequested = false;
    bool m_inPeriodFill = false;
};
