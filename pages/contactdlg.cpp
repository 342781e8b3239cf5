/*
 * Builds the contact page from a postal code field, two grids and the dictionary controls, and
 * copies its contents to and from a CDisplayInfo. The constructor runs initialise, whose steps
 * depend on their order. ShowRecord and GatherRecord then pass the data through one Values struct,
 * and the table from cellFields decides which cell belongs to which member. The dictionary search
 * shares m_lastCode and m_direction with this code, so ShowRecord and ClearForNew set m_lastCode
 * together with the postal code field.
 */
#include "pages/contactdlg.h"

#include "controls/inputrules.h"
#include "controls/tables.h"
#include "module/buttonicon.h"
#include "pages/contactdlgzad.h"
#include "pages/contactrules.h"
#include "pages/maindlgrules.h"
#include "pages/pagecontrols.h"
#include "pages/pagehost.h"
#include "pages/pagestrings.h"
#include "platform/unitsize.h"
#include "record/displayinfo.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2flags.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

using namespace ContactPageRules;

namespace {

// The dictionary button shows this icon of the suite whatever the icon setting.
constexpr quint16 DictionaryIcon = 143;

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = pageControl<QLabel>(parent, name);
    label->setText(text);
    return label;
}

} // namespace

// The host is asked for its kana form during construction, so it must be able to answer before the
// page is finished. The director and host are held by reference and must outlive the page.
CContactDlg::CContactDlg(CFocusDirector &director,
                         const QFont &font,
                         IPageHost &host,
                         QWidget *parent,
                         const QString &zadPath)
    : QWidget(parent)
    , m_director(director)
    , m_host(host)
    , m_font(font)
    , m_zad(std::make_unique<CContactZad>(zadPath))
{
    setObjectName(QStringLiteral("CContactDlg"));
    setFont(font);
    initialise();
}

// Defined here because the header only forward-declares CContactZad and IStringComponent; the
// unique_ptr members need the complete types to delete them.
CContactDlg::~CContactDlg() = default;

bool CContactDlg::HasDictionary() const
{
    return m_zad->IsLoaded();
}

IStringComponent &CContactDlg::strings()
{
    return pageStrings(m_strings);
}

// The units and the kana form come first because placeControls and loadGrids use them, and the
// controls must exist before they are filled, placed or connected.
void CContactDlg::initialise()
{
    const QSize unit = Platform::unitSize(m_font);
    m_unitWidth = unit.width();
    m_unitHeight = unit.height();
    m_kanaForm = m_host.KanaForm();

    createControls();
    SetButtonIcon(m_dictButton, DictionaryIcon, true);
    loadGrids();
    // Eight characters hold seven digits and the hyphen, as in "100-0001".
    InputRules::SetTextInput(*m_zip,
                             InputRules::LimitLength,
                             ZipCodeLimit,
                             InputRules::InputUnchanged);
    placeControls();
    connectControls();
    setSearchDirection(ByZipCode);
    // Stays disabled until SetScreenMode receives a mode from 1 to 4.
    m_dictButton->SetEnabled(false);
}

void CContactDlg::createControls()
{
    m_zipCaption = caption(this, "IDC_ZIP_CAPTION", QStringLiteral("郵便番号(&Z):"));
    m_zip = new CQmxEdit(this);
    m_zip->setObjectName(QStringLiteral("IDC_ZIPCODE"));
    m_zipCaption->setBuddy(m_zip);
    m_dictButton = new CQmxButton(this);
    m_dictButton->setObjectName(QStringLiteral("IDC_ZIP_DICT"));
    // In a QDialog, an auto-default button could be pressed by Enter, which the postal code field
    // uses for its own lookup.
    m_dictButton->setAutoDefault(false);
    m_dictButton->setToolTip(QStringLiteral("郵便番号辞書"));
    m_byZip = new QRadioButton(QStringLiteral("郵便番号検索(&I)"), this);
    m_byZip->setObjectName(QStringLiteral("IDC_SEARCH_BY_ZIP"));
    m_byAddress = new QRadioButton(QStringLiteral("住所検索(&J)"), this);
    m_byAddress->setObjectName(QStringLiteral("IDC_SEARCH_BY_ADDRESS"));
    // Alt+A and Alt+T are handled elsewhere (director, view): the letter is only shown.
    m_addressCaption = caption(this, "IDC_ADDRESS_CAPTION", QStringLiteral("住所(<u>A</u>):"));
    m_address = pageControl<CQmxTbl2>(this, "IDC_ADDRESS");
    m_contactCaption = caption(this, "IDC_CONTACT_CAPTION", QStringLiteral("連絡先(<u>T</u>):"));
    for (QLabel *l : {m_addressCaption, m_contactCaption})
        l->setTextFormat(Qt::RichText);
    m_contact = pageControl<CQmxTbl2>(this, "IDC_CONTACT");
    // Never shown: writeAddress uses this field to cut looked-up texts to their input limits.
    m_work = new CQmxEdit(this);
    m_work->setObjectName(QStringLiteral("IDC_WORK_EDIT"));
    m_work->hide();
}

void CContactDlg::loadGrids()
{
    const QString root = M7310Tables::ResourceRoot();
    const MainPageRules::ImeBits bits = MainPageRules::imeBits(m_kanaForm);
    m_address->LoadTable(root, QStringLiteral("IDR_TBL_ADDRESS"));
    m_address->SetDisplayMode(1);
    // Row 2 is left out because KANA2 has no input. For i = 3, NAME3 gets the name bits and KANA3
    // the reading bits.
    for (int i : {0, 1, 3}) {
        for (const auto &[cell, add] : {std::pair{QStringLiteral("NAME%1").arg(i), bits.name},
                                        std::pair{QStringLiteral("KANA%1").arg(i), bits.reading}}) {
            // The bits are added to the style loaded from the table; writing them alone would drop
            // the style bits already there.
            const uint style = m_address->CellAttribute(0, cell, CQmxTbl2::AttrExStyle).toUInt();
            m_address->SetCellAttribute(0, cell, CQmxTbl2::AttrExStyle, 0, style | add);
        }
    }
    m_address->Redraw();
    m_contact->LoadTable(root, QStringLiteral("IDR_TBL_CONTACT"));
    m_contact->SetDisplayMode(1);
    m_contact->Redraw();
}

void CContactDlg::placeControls()
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const Geometry g = ContactPageRules::geometry(m_unitWidth, m_unitHeight, scrollBar);
    m_zipCaption->setGeometry(g.zipCaption);
    m_zip->setGeometry(g.zipCode);
    m_dictButton->setGeometry(g.dictButton);
    m_byZip->setGeometry(g.searchByZip);
    m_byAddress->setGeometry(g.searchByAddress);
    m_addressCaption->setGeometry(g.addressCaption);
    m_address->setGeometry(g.address);
    m_contactCaption->setGeometry(g.contactCaption);
    m_contact->setGeometry(g.contact);
    // Leaves about one unit free to the right of and below the contact grid.
    setMinimumSize(g.contact.right() + m_unitWidth, g.contact.bottom() + m_unitHeight);
}

int CContactDlg::SearchDirection() const
{
    // Reads the button rather than m_direction; DictionarySearch copies the answer into
    // m_direction before it decides anything.
    return m_byAddress->isChecked() ? ByAddress : ByZipCode;
}

void CContactDlg::setSearchDirection(int direction)
{
    // A value other than ByAddress falls back to ByZipCode. setChecked emits no clicked signal, so
    // a change made here leaves the status text alone.
    m_direction = direction == ByAddress ? ByAddress : ByZipCode;
    m_byZip->setChecked(m_direction == ByZipCode);
    m_byAddress->setChecked(m_direction == ByAddress);
}

void CContactDlg::setCell(CQmxTbl2 *grid, const QString &cell, const QString &text)
{
    grid->SetCellValue(0, cell, 0, text);
}

QString CContactDlg::cellText(CQmxTbl2 *grid, const QString &cell) const
{
    return grid->CellValue(0, cell).toString();
}

// ---- Page interface ------------------------------------------------------------------------

void CContactDlg::ShowRecord(const CDisplayInfo &record)
{
    const Values v = valuesFromRecord(record, strings(), m_kanaForm);
    m_zip->SetText(v.zipCode);
    // A code that came with the record counts as already looked up, so Tab or Enter on it
    // unchanged moves on instead of searching again.
    m_lastCode = v.zipCode;
    for (const CellField &f : cellFields())
        setCell(f.grid == Grid::Address ? m_address : m_contact,
                QString::fromUtf16(f.cell),
                *valueOf(v, f));
    // The direction chosen by the user survives a change of record; ClearForNew is what returns it
    // to the postal code search.
    setSearchDirection(m_direction);
    m_address->Redraw();
    m_contact->Redraw();
}

void CContactDlg::GatherRecord(CDisplayInfo &record)
{
    Values v;
    v.zipCode = m_zip->Text();
    // valueOf points into v, so the assignment fills the struct in place. The same table drives
    // ShowRecord, which keeps both directions of the copy in step.
    for (const CellField &f : cellFields())
        *valueOf(v, f) = cellText(f.grid == Grid::Address ? m_address : m_contact,
                                  QString::fromUtf16(f.cell));
    valuesToRecord(v, strings(), record);
}

void CContactDlg::ClearForNew()
{
    m_zip->SetText(QString());
    m_lastCode.clear();
    m_address->ClearAll();
    m_contact->ClearAll();
    setSearchDirection(ByZipCode);
    m_address->Redraw();
    m_contact->Redraw();
}

bool CContactDlg::CommitPendingInput()
{
    // A grid keeps its current cell when it loses the focus: end both.
    for (CQmxTbl2 *g : {m_contact, m_address}) {
        // An empty cell name leaves the grid without a current cell, which ends the edit.
        if (!g->CurrentCell().isEmpty())
            g->SetCurrentCell(0, QString());
    }
    return true;
}

void CContactDlg::SetEditable(bool editable)
{
    for (CQmxTbl2 *g : {m_address, m_contact}) {
        const Grid which = g == m_address ? Grid::Address : Grid::Contact;
        // Just the editable bit changes, so the input method bits from loadGrids stay. The postal
        // code field is not touched here.
        for (const QString &cell : editableCells(which)) {
            if (editable)
                m_host.SetCellBits(g, cell, 0, CQmxTbl2::AttrStyle, Tbl2::CS_EDITABLE);
            else
                m_host.ClearCellBits(g, cell, 0, CQmxTbl2::AttrStyle, Tbl2::CS_EDITABLE);
        }
        g->Redraw();
    }
}

void CContactDlg::SetScreenMode(int mode)
{
    // Mode 0 disables the button and 1 to 4 enable it; a value outside that range, such as 5,
    // leaves it as it was.
    if (mode >= 0 && mode <= 4)
        m_dictButton->SetEnabled(mode != 0);
}

void CContactDlg::ApplyInputFormats(bool firstTime, qint32 date)
{
    // Nothing on this page depends on the date: the limit set in initialise stays in force.
    Q_UNUSED(firstTime);
    Q_UNUSED(date);
}

void CContactDlg::OpenReferenceForFocus()
{
    const QWidget *focus = QApplication::focusWidget();
    // The postal code is the one field here with a reference. With the button disabled or the
    // focus elsewhere, the call does nothing.
    if (focus == m_zip && m_dictButton->isEnabled())
        DictionarySearch(true);
}
