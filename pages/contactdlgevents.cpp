/*
 * Handles what the user does on the contact page: focus changes, key navigation, edits of the
 * address and the dictionary search. Tab or Enter in the postal code field arrives as a window
 * message through event and keyNavigate, while the button calls DictionarySearch directly. The
 * search either looks the code up silently or opens a window, and writeAddress then fills the
 * field and the first two address rows. m_lastCode remembers the code the last search ended with,
 * which keeps the same code from being searched again on the next Tab.
 */
#include "pages/contactdlg.h"

#include "controls/inputrules.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/contactdlgzad.h"
#include "pages/contactrules.h"
#include "pages/focusdirector.h"
#include "pages/imereading.h"
#include "pages/maindlgrules.h"
#include "pages/pagehost.h"
#include "pages/pagemessages.h"
#include "platform/messagebox.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QShortcut>

using namespace ContactPageRules;

namespace {

// Question before a looked-up code replaces one already entered (Yes/No, Yes default).
constexpr int ReplaceQuestionText = 879;
// No default-button flag is given, so the message box takes its first button, Yes.
constexpr unsigned ReplaceQuestionStyle = Platform::MB_YESNO | Platform::MB_ICONQUESTION;
// Input mode of the postal code field after a search: the input method on, full width.
constexpr int NativeFullWidth = 2;

QString address2Cell()
{
    return QStringLiteral("NAME2");
}

// 番地 has no reading of its own (limit 0): the record is shown as it came.
QString addressReading(const QString &recorded, int limit, int kanaForm)
{
    return limit > 0 ? MainPageRules::recordedReading(recorded, limit, kanaForm) : recorded;
}

} // namespace

void CContactDlg::connectControls()
{
    connect(m_zip, &CQmxEdit::focusGained, this, [this] {
        m_host.BeginEdit(true);
        m_host.SetStatusText(GuideZipCode, QString());
    });
    connect(m_dictButton, &QPushButton::clicked, this, [this] { DictionarySearch(true); });
    // clicked is emitted for user action but not for setChecked, so setSearchDirection does not
    // pass through these handlers.
    connect(m_byZip, &QRadioButton::clicked, this, [this] {
        m_direction = ByZipCode;
        m_host.SetStatusText(GuideSearchByZip, QString());
    });
    connect(m_byAddress, &QRadioButton::clicked, this, [this] {
        m_direction = ByAddress;
        m_host.SetStatusText(GuideSearchByAddress, QString());
    });
    for (CQmxTbl2 *g : {m_address, m_contact}) {
        connect(g, &CQmxTbl2::cellEntered, this, [this, g](int, const QString &cell, int, bool *) {
            cellEntered(g, cell);
        });
        connect(g, &CQmxTbl2::focusExit, this, [this, g](int, int, int key, bool *cancel) {
            focusExit(g, key, cancel);
        });
    }
    // The contact grid is not connected, as its cells have no readings to fill.
    connect(m_address,
            &CQmxTbl2::cellChanged,
            this,
            [this](int, const QString &cell, int, const QVariant &now, const QVariant &old, int, int) {
                addressChanged(cell, now, old);
            });

    // Alt+A: the first enabled address cell (the item after the postal code).
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this);
    // Limits the shortcut to times when the focus is on this page or one of its children.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { m_director.MoveFocus(m_zip, false); });
}

// Returns false for other keys, and also when no cell could take the focus.
bool CContactDlg::takeMnemonic(int key)
{
    // 住所(&A): the first enabled address cell; the other captions are the labels' own.
    return key == Qt::Key_A && m_director.MoveFocus(m_zip, false);
}

bool CContactDlg::event(QEvent *event)
{
    Platform::WindowMessage *message = Platform::asWindowMessage(event);
    // Key navigation is the message this page answers itself; what answerPageMessage does not
    // handle goes on to QWidget.
    if (message && answerPageMessage(*message, m_host, {.keyNavigate = [this](const auto &m) {
            return keyNavigate(m);
        }}))
        return true;
    return QWidget::event(event);
}

Platform::LRESULT CContactDlg::keyNavigate(const Platform::WindowMessage &message)
{
    // The key is in the high word and Shift in the low word: plain Tab (0x09) arrives as
    // 0x00090000, giving key 9 and shift 0.
    const int key = int((message.lParam >> 16) & 0xFFFF);
    const int shift = int(message.lParam & 0xFFFF);
    if (message.wParam == reinterpret_cast<Platform::WPARAM>(m_zip) && shift == 0
        && (key == QmxControls::VK_TAB || key == QmxControls::VK_RETURN)) {
        // -1 reports the key as consumed, because the search has already chosen the next cell. If
        // the search declines, for instance without a library, the host navigates as usual.
        if (DictionarySearch(false))
            return -1;
    }
    return m_host.KeyNavigate(message.wParam, message.lParam);
}

void CContactDlg::cellEntered(CQmxTbl2 *grid, const QString &cell)
{
    m_host.BeginEdit(true);
    const int id = guideTextId(grid == m_address ? Grid::Address : Grid::Contact, cell);
    if (id > 0)
        m_host.SetStatusText(id, QString());
}

void CContactDlg::focusExit(CQmxTbl2 *grid, int key, bool *cancel)
{
    // The signal carries the key but not Shift, so the modifier is read from the keyboard state.
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    // The exit is cancelled only when the director has moved the focus itself; otherwise the grid
    // carries on with its own handling.
    if (m_director.MoveFocus(grid, MainPageRules::backwardNavigation(key, shift)))
        *cancel = true;
}

// A name typed with the input method gives its reading cell the recorded reading.
void CContactDlg::addressChanged(const QString &cell,
                                 const QVariant &newValue,
                                 const QVariant &oldValue)
{
    // Unchanged values and cells that nameIndex does not recognise have no reading to take over.
    if (newValue == oldValue || MainPageRules::nameIndex(cell) < 0)
        return;
    takeRecordedReading(*m_address,
                        cell,
                        MainPageRules::readingCellOf(cell),
                        m_kanaForm,
                        addressReading);
}

// ---- Dictionary search -----------------------------------------------------------------------

bool CContactDlg::DictionarySearch(bool withWindow)
{
    // Without the library the key is not consumed, so the page still works as plain input.
    if (!m_zad->IsLoaded())
        return false;
    m_zip->SetCharMode(NativeFullWidth);
    m_direction = SearchDirection();
    const QString typed = m_zip->Text();
    const SearchStep step = searchStep(withWindow, typed, m_lastCode);
    if (step == SearchStep::NotHandled)
        return false;

    const int mode = readMode(m_host.KanaForm());
    QString zipCode = typed;
    QString pref, prefReading, town, townReading;
    bool found = false;
    // A unique lookup tries without a window first; the other steps go straight to it.
    bool openIt = step != SearchStep::UniqueLookup;
    if (step == SearchStep::UniqueLookup) {
        m_zad->SetReadMode(mode);
        // The hyphen is removed for the lookup: "100-0001" is searched as "1000001".
        if (m_zad->SearchUnique(zipSearchText(typed))) {
            m_zad->GetPrefecture(&pref, &prefReading);
            m_zad->GetMunicipality(&town, &townReading);
            found = true;
        } else {
            openIt = true; // not one address: the user chooses
        }
    } else if (step == SearchStep::OpenAddressWindow) {
        // Also updates m_direction, which openWindow receives below.
        setSearchDirection(ByAddress);
    }
    if (openIt) {
        m_zad->SetReadMode(mode);
        m_zad->ShowButtonIcon(true);
        // 0 means nothing was chosen: found stays false and the address is left as it is.
        if (const int chosen = openWindow(m_direction)) {
            m_zad->GetPrefecture(&pref, &prefReading);
            m_zad->GetMunicipality(&town, &townReading);
            zipCode = formatZipCode(chosen);
            found = true;
        }
    }
    // A unique lookup keeps the typed text, so it writes without asking. The comparison is
    // textual: typing "1000001" and choosing 1000001 in the window gives "100-0001", which differs
    // and brings up the question.
    if (found && (zipCode == typed || confirmReplace()))
        writeAddress(zipCode, pref, prefReading, town, townReading);

    m_address->Redraw();
    // NAME2 becomes current even when nothing was found, so the user can continue with the part
    // the dictionary does not supply.
    m_address->SetCurrentCell(0, address2Cell());
    // Read back from the field, since writeAddress may have replaced the code. A cancelled search
    // is remembered too, and the key still counts as handled.
    m_lastCode = m_zip->Text();
    return true;
}

int CContactDlg::openWindow(int direction)
{
    // The address window starts from the prefecture and municipality already entered, the other
    // one from the postal code as it stands in the field.
    if (direction == ByAddress)
        return m_zad
            ->OpenAddressSearch(this,
                                addressSearchText(cellText(m_address, QStringLiteral("NAME0")),
                                                  cellText(m_address, QStringLiteral("NAME1"))),
                                pointSize());
    return m_zad->OpenZipSearch(this, m_zip->Text(), pointSize());
}

bool CContactDlg::confirmReplace()
{
    // With an empty field there is nothing to replace, so no question is asked.
    if (m_zip->Text().isEmpty())
        return true;
    return Platform::messageBox(this,
                                M7310::ResourceText(ReplaceQuestionText),
                                QString::fromUtf16(M7310::MessageTitle),
                                ReplaceQuestionStyle)
           == Platform::IDYES;
}

void CContactDlg::writeAddress(const QString &zipCode,
                               const QString &prefecture,
                               const QString &prefectureReading,
                               const QString &municipality,
                               const QString &municipalityReading)
{
    m_zip->SetText(zipCode);
    // The hidden work field is configured anew for each piece, so one piece's limit does not carry
    // over to the next. The kana form matters for the readings.
    auto cut = [this](Piece piece, const QString &text) {
        const Cut c = cutFor(piece, m_kanaForm);
        return InputRules::CutToTextInput(*m_work, c.limitKind, c.limit, c.inputType, text);
    };
    const QString texts[] = {cut(Piece::Prefecture, prefecture),
                             cut(Piece::PrefectureReading, prefectureReading),
                             cut(Piece::Municipality, municipality),
                             cut(Piece::MunicipalityReading, municipalityReading)};
    m_address->setFocus(Qt::OtherFocusReason);
    // Must stay in the order of texts. Each name is written before its reading, so the
    // dictionary's reading is the last value put in the KANA cell. NAME2 and NAME3 keep what the
    // user entered.
    const char *cells[] = {"NAME0", "KANA0", "NAME1", "KANA1"};
    for (int i = 0; i < 4; ++i)
        setCell(m_address, QLatin1String(cells[i]), strings().Normalize(texts[i]));
}

int CContactDlg::pointSize() const
{
    // Qt returns -1 here for a font sized in pixels. The pixel size is then converted with the
    // screen's resolution: 16 pixels at 96 dpi are 12 points.
    if (m_font.pointSize() > 0)
        return m_font.pointSize();
    return fontPoints(m_font.pixelSize(), logicalDpiY());
}
