/*
 * Creates and drives the controls above the pages: classification, code, name, command buttons and
 * the usage periods. CreateControls has to run first, since nearly every other method uses its
 * pointers unchecked; SetUpFirstTime and the first Place then complete the controls. User actions
 * leave as signals, while the view pushes states, texts and periods in. The period box is filled
 * under a flag so that only selections made outside a fill or clear are reported.
 */
#include "view/viewheader.h"

#include "controls/bevelline.h"
#include "controls/tables.h"
#include "module/buttonicon.h"
#include "module/commandids.h"
#include "module/screenids.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"

#include <QComboBox>
#include <QLabel>

using namespace M7310;
using namespace M7310::ViewIds;

namespace {

// The Qt parent owns the control and deletes it, so callers keep plain pointers. The object name
// is the control's identifier as text.
template<typename T>
T *make(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = make<QLabel>(parent, name);
    l->setText(text);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

// These values index m_buttons and buttonSpecs alike, so both must keep the same order. The first
// three are the commands that start disabled; SetUpFirstTime relies on that with its test for i
// below 3.
enum ButtonIndex : int { Regist, RegistAs, Delete, Reset, SearchEnd };
enum LabelIndex : int { ClassLabel, CodeLabel, HistoryLabel, StdDate, NoHistory };

struct ButtonSpec
{
    const char *name;
    const char16_t *caption;
    quint16 icon;
    int statusId;
};

// One row per ButtonIndex value, in that order. Reset and end of search share a status text id, as
// they also share a signal.
const ButtonSpec buttonSpecs[] = {
    {"IDC_REGIST", u"登録(&S)", 151, 4585},
    {"IDC_REGIST_AS", u"履歴登録(&T)...", 151, 5773},
    {"IDC_DELETE", u"削除(&D)...", 146, 5777},
    {"IDC_RESET", u"リセット(&R)", 149, 4587},
    {"IDC_SEARCH_END", u"検索終了(&Z)", 185, 4587},
};

} // namespace

ViewHeader::ViewHeader(QWidget *form)
    : m_form(form)
{}

ViewHeader::~ViewHeader() = default;

void ViewHeader::CreateControls()
{
    m_labels[ClassLabel] = label(m_form, "IDC_CLASS_LABEL", QStringLiteral("分類(&B):"));
    m_class = make<CQmxEdit>(m_form, "IDC_CLASS");
    m_classRef = make<CQmxButton>(m_form, "IDC_CLASS_REF");
    createButtons();
    m_stateDisplay = make<CStateStatic>(m_form, "IDC_STATE");
    m_labels[CodeLabel] = label(m_form, "IDC_CODE_LABEL", QStringLiteral("コード(&C):"));
    m_code = make<CQmxEdit>(m_form, "IDC_CODE");
    m_codeRef = make<CQmxButton>(m_form, "IDC_CODE_REF");
    m_headName = make<CQmxTbl2>(m_form, "IDC_HEADNAME");
    // The name table only displays, so it must not take the focus; it is left out of TabOrder for
    // the same reason.
    m_headName->setFocusPolicy(Qt::NoFocus);
    m_lines[0] = make<CBevelLine>(m_form, "IDC_LINE1");
    m_labels[HistoryLabel] = label(m_form, "IDC_HISTORY_LABEL", QStringLiteral("使用期間(&K):"));
    m_history = make<QComboBox>(m_form, "IDC_HISTORY");
    m_labels[StdDate] = label(m_form, "IDC_STDDATE", QString());
    m_labels[NoHistory] = label(m_form, "IDC_NO_HISTORY", QStringLiteral("履歴管理しない"));
    m_lines[1] = make<CBevelLine>(m_form, "IDC_LINE2");
    // A label's mnemonic, such as &C, works only through its buddy: Alt+C then moves the focus to
    // the code field.
    m_labels[ClassLabel]->setBuddy(m_class);
    m_labels[CodeLabel]->setBuddy(m_code);
    m_labels[HistoryLabel]->setBuddy(m_history);

    // Both buttons raise the same signal, so the receiver handles ending a search as a reset. The
    // other three buttons are not connected here; they are available through CommandButton and
    // Control.
    connect(m_buttons[Reset], &QAbstractButton::clicked, this, &ViewHeader::resetClicked);
    connect(m_buttons[SearchEnd], &QAbstractButton::clicked, this, &ViewHeader::resetClicked);
    connect(m_code, &CQmxEdit::committed, this, &ViewHeader::codeCommitted);
    connect(m_code, &CQmxEdit::focusGained, this, &ViewHeader::codeFocused);
    connect(m_class, &CQmxEdit::committed, this, &ViewHeader::classificationCommitted);
    connect(m_codeRef, &QAbstractButton::clicked, this, &ViewHeader::codeLookupClicked);
    connect(m_classRef, &QAbstractButton::clicked, this, &ViewHeader::classificationLookupClicked);
    // Qt emits this signal for changes made by code as well. Without the flag, refilling a box
    // with three periods and current index 2 could report -1, 0 and 2 although the user chose
    // nothing.
    connect(m_history, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_inPeriodFill)
            Q_EMIT periodChosen(index);
    });
}

void ViewHeader::createButtons()
{
    for (int i = 0; i < 5; ++i) {
        CQmxButtonEx *b = make<CQmxButtonEx>(m_form, buttonSpecs[i].name);
        b->SetText(QString::fromUtf16(buttonSpecs[i].caption));
        // Space presses a focused header button; Enter reaches it only where the key routing
        // finds no field to move on to.
        b->setAutoDefault(true);
        m_buttons[i] = b;
    }
}

void ViewHeader::SetUpFirstTime()
{
    for (int i = 0; i < 5; ++i) {
        SetButtonIcon(m_buttons[i], buttonSpecs[i].icon, false);
        m_buttons[i]->SetStatusTextId(buttonSpecs[i].statusId);
        // Register, register as history and delete wait for ApplyState or the command refresh to
        // enable them.
        if (i < 3)
            m_buttons[i]->setEnabled(false);
    }
    SetButtonIcon(m_codeRef, 143, true);
    SetButtonIcon(m_classRef, 143, true);

    m_headName->LoadTable(M7310Tables::ResourceRoot(), QStringLiteral("IDR_TBL_HEADNAME"));
    m_headName->SetDisplayMode(1);

    m_class->SetInputKind(1);
    m_class->SetIndexedSetting(1, 3);
    m_class->SetCharMode(1);
    m_class->SetCodeForm(true);
    m_class->setEnabled(true);
}

// Fixed controls are placed only the first time; later calls move just the state display, the code
// controls and the name table. The classification controls are placed but hidden. The period box
// takes its width from its own rectangle and its height from the code field: 120 by 200 with a
// code field 24 high gives 120 by 24.
void ViewHeader::Place(bool firstTime, const ViewRules::HeaderLayout &l)
{
    if (firstTime) {
        m_labels[ClassLabel]->setGeometry(l.classLabel);
        m_labels[ClassLabel]->hide();
        m_class->setGeometry(l.classField);
        m_class->hide();
        m_classRef->setGeometry(l.classRef);
        m_classRef->hide();
        m_buttons[Regist]->setGeometry(l.regist);
        m_buttons[RegistAs]->setGeometry(l.registAs);
        m_buttons[Delete]->setGeometry(l.remove);
        m_buttons[Reset]->setGeometry(l.reset);
        m_buttons[SearchEnd]->setGeometry(l.searchEnd);
        m_buttons[SearchEnd]->hide();
        m_lines[0]->setGeometry(l.line1);
        m_labels[HistoryLabel]->setGeometry(l.historyLabel);
        // The drop-down's list opens below; the closed box is one field high.
        m_history->setGeometry(
            QRect(l.history.topLeft(), QSize(l.history.width(), l.code.height())));
        // Longer lists scroll after ten rows.
        m_history->setMaxVisibleItems(10);
        m_labels[StdDate]->setGeometry(l.stdDate);
        m_lines[1]->setGeometry(l.line2);
    }
    m_stateDisplay->setGeometry(l.state);
    m_labels[CodeLabel]->setGeometry(l.codeLabel);
    m_code->setGeometry(l.code);
    m_codeRef->setGeometry(l.codeRef);
    m_headName->setGeometry(l.headName);
    // Hidden on every call, so a new placement also takes the label away if it was shown.
    m_labels[NoHistory]->hide();
}

// ---- Display states ------------------------------------------------------------------------

void ViewHeader::ApplyState(const ViewRules::HeaderState &s, int stateDisplay)
{
    m_class->setEnabled(s.classification);
    m_classRef->setEnabled(s.classificationRef);
    m_code->setEnabled(s.code);
    m_codeRef->setEnabled(s.codeRef);
    m_buttons[Regist]->setEnabled(s.regist);
    m_buttons[RegistAs]->setEnabled(s.registAs);
    m_buttons[Delete]->setEnabled(s.remove);
    m_buttons[Reset]->setEnabled(s.reset);
    // These two flags work in one direction only: a state without them does not bring Reset back
    // or hide the end-of-search button. EndSearchButtons does that.
    if (s.resetHidden)
        m_buttons[Reset]->hide();
    if (s.searchEndShown)
        m_buttons[SearchEnd]->show();
    m_stateDisplay->SetState(stateDisplay);
}

void ViewHeader::EndSearchButtons()
{
    m_buttons[Reset]->show();
    m_buttons[SearchEnd]->hide();
}

// Lets Delete change alone, without applying a whole HeaderState.
void ViewHeader::SetDeleteEnabled(bool enabled)
{
    if (m_buttons[Delete]->isEnabled() != enabled)
        m_buttons[Delete]->setEnabled(enabled);
}

CQmxButtonEx *ViewHeader::CommandButton(uint id) const
{
    switch (id) {
    case ID_FILE_REGIST:
        return m_buttons[Regist];
    case ID_FILE_REGIST_AS:
        return m_buttons[RegistAs];
    case ID_EDIT_DEL:
        return m_buttons[Delete];
    // Other commands have no button here, so callers passing an arbitrary id must check for null.
    default:
        return nullptr;
    }
}

bool ViewHeader::IsResetVisible() const
{
    // isHidden reports the button's own hide flag, so the answer does not depend on whether the
    // form itself is on screen yet. Before the controls exist it is false.
    return m_buttons[Reset] && !m_buttons[Reset]->isHidden();
}

void ViewHeader::FocusResetButton()
{
    CQmxButtonEx *reset = m_buttons[Reset];
    CQmxButtonEx *searchEnd = m_buttons[SearchEnd];
    // Normally one of the two is shown. If neither is shown and enabled, the focus stays where it
    // is, and so no commit is triggered.
    if (!reset->isHidden() && reset->isEnabled())
        reset->setFocus(Qt::OtherFocusReason);
    else if (!searchEnd->isHidden() && searchEnd->isEnabled())
        searchEnd->setFocus(Qt::OtherFocusReason);
}

// ---- Fields ----------------------------------------------------------------------------------

QString ViewHeader::CodeText() const
{
    // May be called before the controls exist; the text is then empty.
    return m_code ? m_code->Text() : QString();
}

void ViewHeader::SetCodeText(const QString &text)
{
    m_code->SetText(text);
}

// Digits sets the field's indexed setting 1, and any codeKind other than 0 switches the code form
// on. The text already in the field is not touched here.
void ViewHeader::SetUpCodeField(int digits, int codeKind, bool enabled)
{
    m_code->SetInputKind(CQmxEdit::KindCode);
    m_code->SetIndexedSetting(1, digits);
    m_code->SetCharMode(1);
    m_code->SetCodeForm(codeKind != 0);
    m_code->setEnabled(enabled);
}

void ViewHeader::SetClassificationText(const QString &text)
{
    m_class->SetText(text);
}

void ViewHeader::SetNameCell(const QString &value)
{
    // The name is the single cell in row 0 of NAME0; the table is redrawn after the change.
    m_headName->SetCellValue(0, QStringLiteral("NAME0"), 0, value);
    m_headName->Redraw();
}

void ViewHeader::ClearName()
{
    m_headName->ClearAll();
}

void ViewHeader::SetReferenceDateText(const QString &text)
{
    m_labels[StdDate]->setText(text);
}

// ---- Usage periods ---------------------------------------------------------------------------

void ViewHeader::SetPeriods(const QList<Period> &periods, int current)
{
    // Everything up to the reset of this flag changes the selection without a periodChosen signal.
    // An early return added in between would silence the box for good.
    m_inPeriodFill = true;
    m_history->clear();
    m_history->setEnabled(false);
    // Remembered apart from the selection, so that SelectCurrentPeriod can return to it after the
    // user has chosen another period.
    m_currentPeriod = current;
    // The start date travels as the item's data; the lookups by date below depend on it.
    for (const Period &period : periods)
        m_history->addItem(period.text, period.start);
    // An empty list leaves the box disabled, which also makes FocusPeriods answer false.
    if (m_history->count() > 0) {
        m_history->setEnabled(true);
        m_history->setCurrentIndex(m_currentPeriod);
    }
    m_inPeriodFill = false;
}

void ViewHeader::ClearPeriods()
{
    m_inPeriodFill = true;
    m_history->clear();
    m_inPeriodFill = false;
    m_history->setEnabled(false);
    // An empty box has index -1 too, so IsCurrentPeriodSelected is true after clearing, and
    // SelectCurrentPeriod does nothing.
    m_currentPeriod = -1;
}

bool ViewHeader::IsCurrentPeriodSelected() const
{
    return m_history->currentIndex() == m_currentPeriod;
}

// The last entry counts as the latest, so SetPeriods must receive the periods in ascending order.
// With three periods that is index 2; an empty box answers false.
bool ViewHeader::IsLatestPeriodSelected() const
{
    return m_history->count() > 0 && m_history->currentIndex() == m_history->count() - 1;
}

int ViewHeader::PeriodCount() const
{
    return m_history->count();
}

// Gives 0 when nothing is selected, because the missing item data converts to 0.
qint32 ViewHeader::SelectedPeriodStart() const
{
    return m_history->currentData().toInt();
}

// An index outside the list also gives 0.
qint32 ViewHeader::PeriodStartAt(int index) const
{
    return m_history->itemData(index).toInt();
}

// True only when the selection really moved, and periodChosen has then been emitted. An unknown
// start date or the period already selected gives false and no signal.
bool ViewHeader::SelectPeriodStarting(qint32 start)
{
    const int index = m_history->findData(start);
    if (index < 0 || index == m_history->currentIndex())
        return false;
    m_history->setCurrentIndex(index);
    return true;
}

// Unlike SetPeriods this runs without the fill flag, so returning from another period emits
// periodChosen. The range check covers a cleared list and an index beyond its end.
void ViewHeader::SelectCurrentPeriod()
{
    if (m_currentPeriod >= 0 && m_currentPeriod < m_history->count())
        m_history->setCurrentIndex(m_currentPeriod);
}

// False tells the caller that the focus did not move and has to go elsewhere.
bool ViewHeader::FocusPeriods()
{
    if (!m_history->isEnabled())
        return false;
    m_history->setFocus(Qt::OtherFocusReason);
    return true;
}

// ---- Controls by id --------------------------------------------------------------------------

QWidget *ViewHeader::Control(int id) const
{
    // Covers the controls the user works with and the name table. Labels, lines and the state
    // display have no entry and give null, like any unknown id.
    switch (id) {
    case IDC_HISTORY:
        return m_history;
    case IDC_CLASS:
        return m_class;
    case IDC_CLASS_REF:
        return m_classRef;
    case IDC_CODE:
        return m_code;
    case IDC_CODE_REF:
        return m_codeRef;
    case IDC_REGIST:
        return m_buttons[Regist];
    case IDC_REGIST_AS:
        return m_buttons[RegistAs];
    case IDC_DELETE:
        return m_buttons[Delete];
    case IDC_RESET:
        return m_buttons[Reset];
    case IDC_SEARCH_END:
        return m_buttons[SearchEnd];
    case IDC_HEADNAME:
        return m_headName;
    default:
        return nullptr;
    }
}

QList<QWidget *> ViewHeader::TabOrder() const
{
    // Hidden and disabled controls are listed too. The buttons come between the classification and
    // the code, which differs from the order a reader might expect from the data fields alone.
    return {m_class,
            m_classRef,
            m_buttons[Regist],
            m_buttons[RegistAs],
            m_buttons[Delete],
            m_buttons[Reset],
            m_buttons[SearchEnd],
            m_code,
            m_codeRef,
            m_history};
}
