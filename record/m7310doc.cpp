/*
 * Holds the employee being worked on: record, usage periods, images, edit lock and the mode that
 * decides which operations are open. LookupCode turns a code into a key and a mode; LoadRecord
 * reads that key's version at the reference date, takes the lock unless told to keep the present
 * one, and tells the views. SelectPeriod shows the version of another period without replacing the
 * open record. Views hear of changes through Notify, whose payloads point at members or locals, so
 * a receiver must not keep the pointer after the call.
 */
#include "record/m7310doc.h"

#include "module/commonservices.h"
#include "module/screenids.h"
#include "platform/view.h"
#include "record/docstamp.h"
#include "record/docview.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <QFile>
#include <QSysInfo>

namespace {

QString classificationCode()
{
    return M7310::employeeClassification();
}

using M7310::OpenEnd;

bool hasRows(const RecordsetPtr &rs)
{
    return rs && !rs->isEmpty();
}

void closeRecordset(const RecordsetPtr &rs)
{
    if (rs && rs->isOpen())
        rs->close();
}

} // namespace

CM7310Doc::CM7310Doc()
    : m_referenceDate(QmxTools::Today())
    , m_computerName(QSysInfo::machineHostName().left(15))
{}

CM7310Doc::~CM7310Doc()
{
    ReleaseLock();
    DetachFile(m_face);
    DetachFile(m_map);
}

bool CM7310Doc::OnNewDocument()
{
    if (!Platform::Document::OnNewDocument())
        return false;
    SetTitle(QStringLiteral("従業員の登録"));
    // Must come before GetEarliestDate, which reads m_systemInfo; a reference date before the
    // earliest one is then raised to it.
    LoadSystemInfo();
    if (m_referenceDate < GetEarliestDate())
        m_referenceDate = GetEarliestDate();
    return true;
}

bool CM7310Doc::LoadSystemInfo()
{
    auto info = ComponentFactory::Current().CreateSystemInfo();
    RecordsetPtr rs = info->GetSystemInfo();
    // Zeroed first, so that an empty answer leaves zeros and not the values of an earlier load.
    m_systemInfo.fill(0);
    if (hasRows(rs))
        QmxSchema::FillSystemInfo(*rs, m_systemInfo);
    closeRecordset(rs);
    m_systemInfoSource = std::move(info);
    return true;
}

qint32 CM7310Doc::GetEarliestDate() const
{
    return QmxSchema::EarliestDate(m_systemInfo.data());
}

qint16 CM7310Doc::GetReducedItemSet() const
{
    return QmxSchema::ReducedItemSet(m_systemInfo.data());
}

void CM7310Doc::Notify(int hint, const void *payload)
{
    // The attached view hears it through its interface; any other view of the
    // framework through OnUpdate.
    auto *frameworkView = dynamic_cast<Platform::View *>(m_view);
    if (m_view)
        m_view->OnDocumentNotice(hint, payload);
    // frameworkView is null when the attached view is not a Platform::View. The const_cast only
    // fits OnUpdate's signature: receivers must not write through the payload, which can be a
    // const local.
    UpdateAllViews(frameworkView, hint, const_cast<void *>(payload));
}

void CM7310Doc::ReleaseLock()
{
    m_exclusive.reset();
}

CM7310Doc::Image *CM7310Doc::ImageOf(int kind)
{
    if (kind == FacePhoto)
        return &m_face;
    if (kind == MapImage)
        return &m_map;
    return nullptr;
}

void CM7310Doc::ClearImages()
{
    for (Image *image : {&m_face, &m_map}) {
        image->picture.Clear();
        DetachFile(*image);
        image->number = 0;
    }
}

// Deletes from disk only the file named by temporary; the path in file is merely forgotten.
// Picture and number stay, so ClearImages resets those itself.
void CM7310Doc::DetachFile(Image &image)
{
    if (!image.temporary.isEmpty()) {
        QFile::remove(image.temporary);
        image.temporary.clear();
    }
    image.file.clear();
}

// ---- State ---------------------------------------------------------------------

void CM7310Doc::SetMode(int mode)
{
    // Only ModeEmpty drops the open employee and its key, which is why LookupCode stores the new
    // key after this call. Other modes keep the record and the lock.
    if (mode == ModeEmpty) {
        ReleaseLock();
        m_record.Clear();
        m_history.clear();
        ClearImages();
        m_conditions.reset();
    }
    m_mode = mode;
    Notify(IM7310DocView::NoticeMode, &m_mode);
}

bool CM7310Doc::SetClassification(const QString &code)
{
    if (code.isEmpty()) {
        m_classification.clear();
        return true;
    }
    if (code == m_classification)
        return true;
    if (code != classificationCode())
        return false;
    m_classification = code;
    SetConditions(nullptr);
    return true;
}

bool CM7310Doc::SetReferenceDate(qint32 date)
{
    if (!QmxTools::IsValidDate(date))
        return false;
    auto basic = ComponentFactory::Current().CreateBasicInfo();
    const qint16 digits = basic->GetCodeDigits(1, classificationCode(), date);
    // A date is accepted only if the code length in force that day is 1 to 13; with 0 or 14 the
    // old reference date stays.
    if (digits < 1 || digits > 13)
        return false;
    if (date != m_referenceDate) {
        m_referenceDate = date;
        SetConditions(nullptr);
    }
    return true;
}

void CM7310Doc::Refresh()
{
    // Conditions are renewed only while no employee is open and both classification and date are
    // usable.
    if (m_classification == classificationCode() && m_referenceDate >= M7310::ListStart
        && m_referenceDate <= OpenEnd && m_mode == ModeEmpty)
        SetConditions(nullptr);
}

// ---- Loading and navigation ----------------------------------------------------------

bool CM7310Doc::LookupCode(const QString &code)
{
    // The result is true for an unused code, which starts a new employee, and false when one was
    // found. In that case just the key is stored, and LoadRecord has to fetch the rest.
    SetMode(ModeEmpty);
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    RecordsetPtr rs = master->FindCode(4, 0, code, m_referenceDate);
    if (!hasRows(rs)) {
        closeRecordset(rs);
        SetMode(ModeNew);
        return true;
    }
    m_record.EmployeeOldID = rs->value(QStringLiteral("EmployeeOldID")).toInt32();
    closeRecordset(rs);
    SetMode(ModeView);
    return false;
}

bool CM7310Doc::LoadRecord(bool holdEditRight)
{
    if (m_mode < ModeNew || m_mode > ModeEdit)
        return false;
    // The key lives in the record itself, so it must be saved before Clear wipes it.
    const qint32 key = m_record.EmployeeOldID;
    m_record.Clear();
    m_history.clear();
    ClearImages();
    if (!holdEditRight)
        ReleaseLock();

    if (!ReadVersionInto(m_record, key, m_referenceDate))
        return false;
    LoadHistory();

    if (!holdEditRight) {
        auto exclusive = ComponentFactory::Current().CreateExclusiveUse();
        exclusive->Open(DocStamp::programName(), QStringLiteral("Employee"));
        exclusive->Lock(key);
        // Stored only after Open and Lock have returned, so an exception from either leaves
        // m_exclusive empty.
        m_exclusive = std::move(exclusive);
    }

    if (m_face.number > 0)
        LoadImage(FacePhoto, m_face.number);
    if (m_map.number > 0)
        LoadImage(MapImage, m_map.number);

    if (!m_view || !m_view->CheckOrganisation(m_record.EmployeeSoshikiOldID))
        return false;
    const int openPeriod = 0;
    Notify(IM7310DocView::NoticeDate, &openPeriod);
    Notify(IM7310DocView::NoticeRecord, &m_record);
    Notify(IM7310DocView::NoticeHistory, &m_history);
    return true;
}

void CM7310Doc::ReadRecord(CDisplayInfo &r,
                           const RecordsetPtr &employee,
                           const RecordsetPtr &dependents)
{
    if (!employee)
        throw ComError(ComCode::E_POINTER, QStringLiteral("Recordset"), QString());
    auto strings = ComponentFactory::Current().CreateStringComponent();
    const Recordset &rs = *employee;
    DisplayFields::readMembers(
        r,
        rs,
        [&](const QString &text) { return strings->Normalize(text); },
        CDisplayInfo::fields());

    auto i32 = [&](const char *name) { return rs.value(QLatin1String(name)).toInt32(); };
    // The image numbers belong to the document and not to r, so they are set here even when r is a
    // local record, as in SelectPeriod.
    m_face.number = i32("EmployeeImgID1");
    m_map.number = i32("EmployeeImgID2");
    DetachFile(m_face);
    DetachFile(m_map);

    if (r.FuyoCollection)
        r.FuyoCollection->LoadFromRecordset(dependents);
    // The record keeps a clone because ReadVersionInto closes the source right after this call.
    r.FuyoRecordset = dependents ? dependents->clone() : RecordsetPtr();
}

bool CM7310Doc::ReadVersionInto(CDisplayInfo &target, qint32 key, qint32 date)
{
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    RecordsetPtr employee = master->ReadVersion(key, date);
    if (!hasRows(employee)) {
        closeRecordset(employee);
        return false;
    }
    RecordsetPtr dependents = master->ReadDependents(key, date);
    ReadRecord(target, employee, dependents);
    closeRecordset(employee);
    closeRecordset(dependents);
    return true;
}

void CM7310Doc::LoadHistory()
{
    m_history.clear();
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    RecordsetPtr rs = master->ReadPeriods(m_record.EmployeeOldID);
    if (hasRows(rs)) {
        // FindPeriodIndex counts the hidden periods ahead of a match and so depends on this order.
        rs->sort(QStringLiteral("HMstStartDate"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            HistoryItem item;
            item.HMstID = rs->value(QStringLiteral("HMstID")).toInt32();
            item.EmployeeOldID = m_record.EmployeeOldID;
            item.HMstStartDate = rs->value(QStringLiteral("HMstStartDate")).toInt32();
            item.HMstEndDate = rs->value(QStringLiteral("HMstEndDate")).toInt32();
            m_history.append(item);
        }
    }
    closeRecordset(rs);
}

bool CM7310Doc::SelectPeriod(qint32 date)
{
    if (m_mode != ModeView && m_mode != ModeSearch)
        return false;
    const HistoryItem *found = nullptr;
    for (const HistoryItem &item : std::as_const(m_history)) {
        if (item.Contains(date)) {
            found = &item;
            break;
        }
    }
    if (!found || found->EmployeeOldID < 1)
        return false;
    const qint32 key = found->EmployeeOldID;
    // The end date is exclusive, so the version is read one day earlier: a period ending 20240401
    // is shown as of 20240331.
    const qint32 lastDay = QmxTools::AddDays(found->HMstEndDate, -1);

    CDisplayInfo shown;
    if (!ReadVersionInto(shown, key, lastDay))
        return false;
    Notify(IM7310DocView::NoticeDate, &lastDay);
    Notify(IM7310DocView::NoticeRecord, &shown);
    return true;
}

QString CM7310Doc::GetAdjacentCode(const QString &code, bool backward)
{
    RecordsetPtr conditions = BuildConditionRecordset(!m_conditions);
    auto master = ComponentFactory::Current().CreateEmployeeMaster();
    RecordsetPtr rs = backward ? master->PreviousCode(conditions, code, m_referenceDate)
                               : master->NextCode(conditions, code, m_referenceDate);
    closeRecordset(conditions);
    if (!hasRows(rs)) {
        closeRecordset(rs);
        return QString();
    }
    // The neighbour's key also goes into m_record, where LoadRecord looks for it. Without a
    // neighbour the key stays as it was and the result is an empty string.
    m_record.EmployeeOldID = rs->value(QStringLiteral("EmployeeOldID")).toInt32();
    const QString next = rs->value(QStringLiteral("EmployeeCode")).toString();
    closeRecordset(rs);
    return ComponentFactory::Current().CreateStringComponent()->Normalize(next);
}

int CM7310Doc::FindPeriodIndex(qint32 date, bool countAll) const
{
    const qint32 earliest = GetEarliestDate();
    int hidden = 0;
    for (int i = 0; i < m_history.size(); ++i) {
        const HistoryItem &item = m_history.at(i);
        // Periods that end before the earliest date are not listed.
        if (item.HMstEndDate <= earliest)
            ++hidden;
        // With an earliest date of 20200101 and adjoining periods ending 20190401, 20210401 and
        // 20220401, the date 20200601 matches i = 1 with one hidden period: 1 when counting all,
        // else row 0. A date in the first period gives 0 - 1 = -1, the same as not found.
        if (item.Contains(date))
            return countAll ? i : i - hidden;
    }
    return -1;
}

void CM7310Doc::GetHistorySpan(qint32 &first, qint32 &last) const
{
    // In other modes the outputs are left untouched, so callers must set them beforehand. An empty
    // history gives 0 and 0, and last is an exclusive end like HMstEndDate.
    if (m_mode < ModeView || m_mode > ModeEdit)
        return;
    first = 0;
    last = 0;
    for (int i = 0; i < m_history.size(); ++i) {
        const HistoryItem &item = m_history.at(i);
        if (i == 0 || item.HMstStartDate < first)
            first = item.HMstStartDate;
        if (i == 0 || item.HMstEndDate > last)
            last = item.HMstEndDate;
    }
}

bool CM7310Doc::IsLocked()
{
    if (m_mode < ModeView || m_mode > ModeEdit || !m_exclusive)
        return false;
    return m_exclusive->IsHeld() != 0;
}

bool CM7310Doc::Relock()
{
    if (!m_exclusive)
        return false;
    // A lock still held is not taken again. A ComError is shown and goes no further; the result
    // comes from asking the component once more.
    if (!m_exclusive->IsHeld()) {
        try {
            m_exclusive->Lock(m_record.EmployeeOldID);
        } catch (const ComError &error) {
            M7310::ComErrorBox(m_view ? m_view->MessageOwner() : nullptr, error);
        }
    }
    return m_exclusive->IsHeld() != 0;
}

bool CM7310Doc::IsChanged(const CDisplayInfo &record) const
{
    // Outside ModeEdit nothing counts as changed, however much the given record differs.
    return m_mode == ModeEdit && !m_record.IsSame(record);
}
