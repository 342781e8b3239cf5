/*
 * Builds the basic information page and moves values between its three grids and an employee
 * record. initialise reads the host's settings, loads the table layouts that depend on them,
 * places the controls and then connects the grid events. ShowRecord and ClearForNew fill the cells
 * and GatherRecord reads them back; CommitPendingInput has to end an open edit before that. The
 * cells hold codes and names, while the organisation and post ids travel beside them in members.
 * Dates are converted by the host, which gets the names of the cells that make up each date.
 */
#include "pages/maindlg.h"

#include "controls/tables.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "pages/maindlgrules.h"
#include "pages/pagecontrols.h"
#include "pages/pagehost.h"
#include "pages/pagestrings.h"
#include "platform/unitsize.h"
#include "record/displayinfo.h"
#include "record/picture.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2flags.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>

using namespace M7310::MainPageIds;
using namespace MainPageRules;

namespace {

// Cell style written in the reduced item set: framed, not editable.
constexpr int LockedDateStyle = 0x4010;
// Default era positions of an empty date: 昭和 for the birth date, 平成 for the others.
constexpr int DefaultBirthEra = 2;
constexpr int DefaultCareerEra = 3;

// Prefixes of the date cells; the birth date's cells have none.
constexpr QStringView Birth;
constexpr QStringView Enter = u"ENTER";
constexpr QStringView Retire = u"RETIRE";

// Joins prefix and part into a cell name: ENTER and YEAR give ENTERYEAR, while the empty birth
// prefix gives plain YEAR.
QString cellOf(QStringView prefix, const char *part)
{
    return prefix.toString() + QLatin1String(part);
}

// A caption with its mnemonic underlined, as the dialog shows "名称(&A):". The page's own
// key handling (not a label shortcut) carries the focus on.
QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = pageControl<QLabel>(parent, name);
    label->setTextFormat(Qt::RichText);
    label->setText(mnemonicHtml(text));
    // The accessible name is built from the raw text without its ampersand, so "名称(&A):" is read
    // out as "名称(A):" and not as markup.
    label->setAccessibleName(QString(text).remove(u'&'));
    return label;
}

} // namespace

// The face photo, painted above the frame around it (a style may shade the frame's inside).
class CMainDlg::FacePhoto : public QWidget
{
public:
    FacePhoto(IPageHost &host, QWidget *parent)
        : QWidget(parent)
        , m_host(host)
    {
        setObjectName(QStringLiteral("IDC_FACE_PHOTO"));
        setAccessibleName(QStringLiteral("顔写真"));
        // With this attribute Qt does not erase the background first, so drawPhoto has to cover
        // the whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The picture is fetched from the host at each paint, so InvalidatePhoto needs no more
        // than update() after a change.
        drawPhoto(p, rect(), m_host.FacePicture().Image(), palette().color(QPalette::Button));
    }

private:
    IPageHost &m_host;
};

CMainDlg::CMainDlg(CFocusDirector &director, const QFont &font, IPageHost &host, QWidget *parent)
    : QWidget(parent)
    , m_director(director)
    , m_host(host)
    , m_font(font)
{
    setObjectName(QStringLiteral("CMainDlg"));
    setFont(font);
    initialise();
    // Keys arrive at whichever child of a grid has the focus, so the filter sits on the
    // application. It is installed last, when the grids it compares with exist.
    qApp->installEventFilter(this);
}

CMainDlg::~CMainDlg()
{
    // The application outlives the page, so the filter is taken off before the page's members go
    // away.
    qApp->removeEventFilter(this);
}

IStringComponent &CMainDlg::strings()
{
    return pageStrings(m_strings);
}

// The order matters: units and settings come before the layouts chosen from them, the layouts
// before the era lists and locks that change their cells, and the connections after loading, so
// that filling the tables does not run the change handlers.
void CMainDlg::initialise()
{
    const QSize unit = Platform::unitSize(m_font);
    m_unitWidth = unit.width();
    m_unitHeight = unit.height();
    m_photoRect = photoRect(m_unitWidth, m_unitHeight);

    // Read once at creation; the layouts, the date cell names and the kana handling all rest on
    // these three values, so a change in the host needs a new page.
    m_reduced = m_host.ReducedItemSet() == 1;
    m_dateForm = m_host.DateForm();
    m_kanaForm = m_host.KanaForm();

    m_nameCaption = caption(this, "IDC_NAME_CAPTION", QStringLiteral("名称(&A):"));
    m_names = pageControl<CQmxTbl2>(this, "IDC_NAMES");
    m_personalCaption = caption(this, "IDC_PERSONAL_CAPTION", QStringLiteral("個人情報(&B):"));
    m_personal = pageControl<CQmxTbl2>(this, "IDC_PERSONAL");
    m_careerCaption = caption(this, "IDC_CAREER_CAPTION", QStringLiteral("会社情報(&G):"));
    m_career = pageControl<CQmxTbl2>(this, "IDC_CAREER");
    m_photoFrame = new QGroupBox(QStringLiteral("顔写真"), this);
    m_photoFrame->setObjectName(QStringLiteral("IDC_FACE_FRAME"));
    // A work control that stays hidden: composeAbbreviation cuts its texts with it.
    m_work = new CQmxEdit(this);
    m_work->setObjectName(QStringLiteral("IDC_WORK_EDIT"));
    m_work->hide();
    // The frame goes to the bottom and the photo is created after it, so the photo is painted
    // above the frame.
    m_photoFrame->lower();
    m_photo = new FacePhoto(m_host, this);
    m_photo->setGeometry(m_photoRect);

    loadGrids();
    placeControls();
    if (m_dateForm == 1)
        applyEraLists();
    connectGrids();
    lockRetirement(true);
}

void CMainDlg::loadGrids()
{
    const QString root = M7310Tables::ResourceRoot();
    const bool western = m_dateForm == 0;
    const ImeBits bits = imeBits(m_kanaForm);
    // The reduced set has name pairs 0 to 2, the full set 0 to 3.
    const int named = m_reduced ? 3 : 4;
    m_names->LoadTable(root, namesLayout(m_reduced));
    m_names->SetDisplayMode(1);
    for (int i = 0; i < named; ++i) {
        for (const auto &[cell, add] : {std::pair{QStringLiteral("NAME%1").arg(i), bits.name},
                                        std::pair{QStringLiteral("KANA%1").arg(i), bits.reading}}) {
            // The input method bits are added to the style the layout brought along, so its other
            // flags survive. A name cell and its reading cell get different bits.
            const uint style = m_names->CellAttribute(0, cell, CQmxTbl2::AttrExStyle).toUInt();
            m_names->SetCellAttribute(0, cell, CQmxTbl2::AttrExStyle, 0, style | add);
        }
    }
    m_names->Redraw();

    m_personal->LoadTable(root, personalLayout(western));
    m_personal->SetDisplayMode(1);
    // Here the style value is replaced as a whole, not extended as for the names, so the layout's
    // own style bits are dropped.
    if (m_reduced) {
        for (const char *cell : {"GENDER", "GENGO", "YEAR", "MONTH", "DAY"})
            m_personal->SetCellAttribute(0,
                                         QLatin1String(cell),
                                         CQmxTbl2::AttrStyle,
                                         0,
                                         LockedDateStyle);
    }
    m_personal->Redraw();

    m_career->LoadTable(root, careerLayout(western, m_reduced));
    m_career->SetDisplayMode(1);
    m_career->Redraw();
}

void CMainDlg::placeControls()
{
    const Geometry g = MainPageRules::geometry(m_unitWidth, m_unitHeight, m_reduced);
    m_nameCaption->setGeometry(g.nameCaption);
    m_names->setGeometry(g.names);
    m_careerCaption->setGeometry(g.careerCaption);
    m_career->setGeometry(g.career);
    // When the geometry leaves out the personal block, its controls are hidden but still exist, so
    // the record methods can write to and read from the grid without asking.
    if (g.personalShown) {
        m_personalCaption->setGeometry(g.personalCaption);
        m_photoFrame->setGeometry(g.photoFrame);
        m_personal->setGeometry(g.personal);
    } else {
        m_personalCaption->hide();
        m_photoFrame->hide();
        m_photo->hide();
        m_personal->hide();
    }
    // A null rectangle adds nothing to the union, so a hidden photo frame does not enlarge the
    // page's minimum size.
    const QRect used = g.names | g.career | (g.personalShown ? g.photoFrame : QRect());
    setMinimumSize(used.right() + m_unitWidth, used.bottom() + m_unitHeight);
}

void CMainDlg::applyEraLists()
{
    const QString list = eraCellData();
    // Without a list the era cells keep what the loaded table gave them.
    if (list.isEmpty())
        return;
    m_personal->SetCellAttribute(0, QStringLiteral("GENGO"), CQmxTbl2::AttrCellData, 0, list);
    m_career->SetCellAttribute(0, QStringLiteral("ENTERGENGO"), CQmxTbl2::AttrCellData, 0, list);
    m_career->SetCellAttribute(0, QStringLiteral("RETIREGENGO"), CQmxTbl2::AttrCellData, 0, list);
    m_personal->Redraw();
    m_career->Redraw();
}

void CMainDlg::setCell(CQmxTbl2 *grid, const QString &cell, const QVariant &value)
{
    grid->SetCellValue(0, cell, 0, value);
}

QString CMainDlg::cellText(CQmxTbl2 *grid, const QString &cell) const
{
    const QVariant v = grid->CellValue(0, cell, 0);
    return v.isValid() ? v.toString() : QString();
}

// Returns -1 for a cell whose value is no number, so that position 0 remains a real choice: "0"
// gives 0, an empty text gives -1.
int CMainDlg::cellPosition(CQmxTbl2 *grid, const QString &cell) const
{
    bool ok = false;
    const int position = grid->CellValue(0, cell, 0).toInt(&ok);
    return ok ? position : -1;
}

// Date cells go through the view's date-cell operations; an empty date shows the
// default era.
// The era cell only in the era form.
DateCells CMainDlg::dateCells(QStringView prefix) const
{
    // An empty era name tells the other date methods that there is no era cell. With prefix ENTER
    // the era form gives ENTERGENGO, ENTERYEAR and so on; form 0 gives the same names with the era
    // left empty.
    return {m_dateForm != 0 ? cellOf(prefix, "GENGO") : QString(),
            cellOf(prefix, "YEAR"),
            cellOf(prefix, "MONTH"),
            cellOf(prefix, "DAY"),
            cellOf(prefix, "WEEK")};
}

void CMainDlg::showDate(qint32 date, CQmxTbl2 *grid, QStringView prefix, int defaultEra)
{
    const DateCells cells = dateCells(prefix);
    // The host fills the cells first; the default era is written afterwards so that it is not
    // overwritten. Date 0 is the empty date.
    m_host.ShowDateCells(date, grid, cells);
    if (date == 0 && !cells.era.isEmpty())
        setCell(grid, cells.era, defaultEra);
}

qint32 CMainDlg::dateOf(CQmxTbl2 *grid, QStringView prefix) const
{
    return m_host.DateFromCells(grid, dateCells(prefix));
}

void CMainDlg::refreshDate(CQmxTbl2 *grid, const QString &prefix)
{
    m_host.RefreshDateCells(grid, dateCells(prefix));
}

// Changes the editable bit alone and leaves the rest of each cell's style. Names the loaded layout
// does not have are skipped, so one list can serve several layouts.
void CMainDlg::setCellsEditable(CQmxTbl2 *grid, const QStringList &cells, bool editable)
{
    for (const QString &cell : cells) {
        if (!grid->HasCell(cell))
            continue;
        if (editable)
            m_host.SetCellBits(grid, cell, 0, CQmxTbl2::AttrStyle, Tbl2::CS_EDITABLE);
        else
            m_host.ClearCellBits(grid, cell, 0, CQmxTbl2::AttrStyle, Tbl2::CS_EDITABLE);
    }
    grid->Redraw();
}

void CMainDlg::lockRetirement(bool locked)
{
    if (m_reduced)
        return; // the reduced layout has no retirement date to unlock
    setCellsEditable(m_career, retirementCells(m_dateForm == 0), !locked);
}

void CMainDlg::redrawAll()
{
    m_names->Redraw();
    m_personal->Redraw();
    m_career->Redraw();
}

void CMainDlg::InvalidatePhoto()
{
    m_photo->update();
}

void CMainDlg::ShowRecord(const CDisplayInfo &record)
{
    // The conversion from record to cell values is done in one step by the rules; valuesToRecord
    // is its counterpart in GatherRecord.
    const Values v = valuesFromRecord(record, strings(), m_kanaForm);
    for (int i = 0; i < 4; ++i) {
        setCell(m_names, QStringLiteral("NAME%1").arg(i), v.names.name[i]);
        setCell(m_names, QStringLiteral("KANA%1").arg(i), v.names.kana[i]);
    }
    setCell(m_personal, QStringLiteral("GENDER"), v.genderPosition);
    showDate(v.birthday, m_personal, Birth, DefaultBirthEra);
    setCell(m_career, QStringLiteral("COND"), v.conditionPosition);
    showDate(v.enterDate, m_career, Enter, DefaultCareerEra);
    showDate(v.retireDate, m_career, Retire, DefaultCareerEra);
    setCell(m_career, QStringLiteral("SOSHIKI"), v.soshikiCode);
    setCell(m_career, QStringLiteral("SOSHIKINAME"), v.soshikiName);
    setCell(m_career, QStringLiteral("POST"), v.postCode);
    setCell(m_career, QStringLiteral("POSTNAME"), v.postName);
    // The lock follows the employment state just shown, as it does when the user changes COND.
    lockRetirement(!retirementUnlocked(v.conditionPosition));
    redrawAll();
    InvalidatePhoto();
    // The ids have no cells of their own. They are kept here for GatherRecord and for
    // RedisplayLookups, and checkCode replaces them when a code changes.
    m_soshikiId = record.EmployeeSoshikiOldID;
    m_postId = record.EmployeePostOldID;
    // A check that failed on the previous record must not stop the registration of this one.
    m_failedCheck = false;
}

// Takes the stored cell values. A text still being edited may not be among them, so
// CommitPendingInput comes first. Positions that are not numbers go into the values as -1.
void CMainDlg::GatherRecord(CDisplayInfo &record)
{
    Values v;
    for (int i = 0; i < 4; ++i) {
        v.names.name[i] = cellText(m_names, QStringLiteral("NAME%1").arg(i));
        v.names.kana[i] = cellText(m_names, QStringLiteral("KANA%1").arg(i));
    }
    v.genderPosition = cellPosition(m_personal, QStringLiteral("GENDER"));
    v.conditionPosition = cellPosition(m_career, QStringLiteral("COND"));
    v.birthday = dateOf(m_personal, Birth);
    v.enterDate = dateOf(m_career, Enter);
    v.retireDate = dateOf(m_career, Retire);
    valuesToRecord(v, m_soshikiId, m_postId, strings(), record);
}

void CMainDlg::ClearForNew()
{
    for (int i = 0; i < 4; ++i) {
        setCell(m_names, QStringLiteral("NAME%1").arg(i), QString());
        setCell(m_names, QStringLiteral("KANA%1").arg(i), QString());
    }
    setCell(m_personal, QStringLiteral("GENDER"), 0);
    setCell(m_career, QStringLiteral("COND"), 0);
    // Date 0 also puts the default eras into the era cells: position 2 for the birth date and 3
    // for the two career dates.
    showDate(0, m_personal, Birth, DefaultBirthEra);
    showDate(0, m_career, Enter, DefaultCareerEra);
    showDate(0, m_career, Retire, DefaultCareerEra);
    for (const char *cell : {"SOSHIKI", "SOSHIKINAME", "POST", "POSTNAME"})
        setCell(m_career, QLatin1String(cell), QString());
    lockRetirement(true);
    redrawAll();
    InvalidatePhoto();
    // Id 0 means none; RedisplayLookups skips it.
    m_soshikiId = 0;
    m_postId = 0;
    m_failedCheck = false;
}

void CMainDlg::SetNamesEditable(bool editable)
{
    if (m_reduced)
        return;
    // Pairs 0 and 1 are locked or unlocked together; the styles of the other pairs stay as they
    // are.
    setCellsEditable(m_names,
                     {QStringLiteral("NAME0"),
                      QStringLiteral("KANA0"),
                      QStringLiteral("NAME1"),
                      QStringLiteral("KANA1")},
                     editable);
}

bool CMainDlg::CommitPendingInput()
{
    // Every grid keeps its current cell when it loses the focus, so the edit in progress
    // may be in any of them: end all three, not only the first. A check that failed when
    // the command took the focus away counts as well, unless the user changed a cell since.
    for (CQmxTbl2 *grid : {m_names, m_personal, m_career}) {
        // An empty cell name ends the edit and lets the change handlers run, which may set
        // m_failedCheck. The flag is therefore read after the loop.
        if (!grid->CurrentCell().isEmpty())
            grid->SetCurrentCell(0, QString());
    }
    const bool passed = !m_failedCheck;
    // The result is reported once. codeChanged has already put the old code back, so a second call
    // passes unless another check fails.
    m_failedCheck = false;
    return passed;
}

void CMainDlg::SetScreenMode(int)
{
    // The page stays enabled in every document mode.
}

void CMainDlg::ApplyInputFormats(bool, qint32 date)
{
    // An invalid date falls back to the host's reference date, since the code length depends on
    // the day.
    const qint32 at = QmxTools::IsValidDate(date) ? date : m_host.ReferenceDate();
    auto basic = ComponentFactory::Current().CreateBasicInfo();
    const int length = basic->GetOrganisationCodeLength(at);
    // A length outside 3 to 6 is ignored and the cell keeps its earlier limit; a length of 4, for
    // example, becomes the limit of SOSHIKI.
    if (length < 3 || length > 6)
        return;
    m_career->SetCellAttribute(0, QStringLiteral("SOSHIKI"), CQmxTbl2::AttrLimit, 0, length);
    m_career->Redraw();
}
