#pragma once

#include "platform/document.h"
#include "record/displayinfo.h"
#include "record/historyitem.h"
#include "record/picture.h"
#include "record/searchcondition.h"
#include "suite/schema/qmxschema.h"
#include "suite/schema/recordset.h"

#include <QString>

#include <memory>

class IExclusiveUse;
class ISystemInfo;
class IM7310DocView;

// The employee screen's document: the open employee, its usage periods and images,
// the search conditions and sort order, the reference date and the classification.
// It shows no messages (except the component error of Relock); component failures
// travel as ComError to the view's command handler.
class CM7310Doc : public Platform::Document
{
    Q_OBJECT

public:
    enum Mode : int { ModeEmpty = 0, ModeNew = 1, ModeView = 2, ModeSearch = 3, ModeEdit = 4 };
    enum ImageKind : int { FacePhoto = 0, MapImage = 1 };

    CM7310Doc();
    ~CM7310Doc() override;

    // The view that answers the organisation check and receives the notices (not owned).
    void SetView(IM7310DocView *view) { m_view = view; }
    IM7310DocView *GetView() const { return m_view; }

    bool OnNewDocument() override;
    bool LoadSystemInfo();

    // ---- State ----------------------------------------------------------------
    int GetMode() const { return m_mode; }
    qint32 GetReferenceDate() const { return m_referenceDate; }
    QString GetClassification() const { return m_classification; }
    QString GetCurrentCode() const { return m_record.EmployeeCode; }
    const CDisplayInfo &GetRecord() const { return m_record; }
    const HistoryList &GetHistory() const { return m_history; }
    const CSearchCondition *GetConditions() const { return m_conditions.get(); }
    qint16 GetLevel1Order() const { return m_level1Order; }
    qint16 GetEmployeeOrder() const { return m_employeeOrder; }
    qint32 GetEarliestDate() const;
    qint16 GetReducedItemSet() const;
    QString GetComputerName() const { return m_computerName; }

    void SetMode(int mode);
    bool SetClassification(const QString &code);
    bool SetReferenceDate(qint32 date);
    void Refresh();

    // ---- Loading and navigation -------------------------------------------------
    // True when the code is new at the reference date (mode 1); false when it exists (mode 2).
    bool LookupCode(const QString &code);
    // Opens the employee whose key LookupCode or GetAdjacentCode left in the open record.
    bool LoadRecord(bool holdEditRight);
    void ReadRecord(CDisplayInfo &target,
                    const RecordsetPtr &employee,
                    const RecordsetPtr &dependents);
    void LoadHistory();
    bool SelectPeriod(qint32 date);
    QString GetAdjacentCode(const QString &code, bool backward);
    int FindPeriodIndex(qint32 date, bool countAll) const;
    void GetHistorySpan(qint32 &first, qint32 &last) const;
    bool IsLocked();
    bool Relock();
    bool IsChanged(const CDisplayInfo &record) const;

    // ---- Registration and maintenance --------------------------------------------
    bool CheckCodeStart(const QString &code, qint32 &date, bool atEntry);
    bool Register(const CDisplayInfo &record, bool asHistory, bool searchMode);
    void RegisterNew(const CDisplayInfo &record, bool asHistory);
    void RegisterUpdate(const CDisplayInfo &record);
    void MoveAfterRegister(bool searchMode, bool fallback);
    bool DeleteRecord(qint32 date, bool searchMode);
    bool ChangeCode(const QString &oldCode,
                    const QString &newCode,
                    bool asHistory,
                    qint32 date,
                    double updateTime);

    // ---- Search conditions and sort order ----------------------------------------
    void SetOrder(qint16 level1Order, qint16 level1TitleId, qint16 employeeOrder);
    bool SetConditions(const CSearchCondition *conditions);
    bool Search(const CSearchCondition &conditions);
    RecordsetPtr BuildConditionRecordset(bool withoutConditions) const;

    // ---- Images -------------------------------------------------------------------
    const CPicture &GetPicture(int kind) const;
    qint32 GetImageNumber(int kind) const;
    QString GetImageFile(int kind) const;
    bool SetImageFile(int kind, const QString &path);
    bool LoadImage(int kind, qint32 number);
    qint32 SaveImage(int kind);
    void PrepareImagesForCopy();

    // ---- Registration recordsets ---------------------------------------------------
    void BuildRecordsets(RecordsetPtr &employee,
                         RecordsetPtr &partner,
                         RecordsetPtr &contact,
                         RecordsetPtr &dependents,
                         RecordsetPtr &bankTransfer,
                         const CDisplayInfo &record,
                         bool isNew);

private:
    struct Image
    {
        CPicture picture;
        QString file;
        qint32 number = 0;
        QString temporary; // a copy made for master copy, removed once detached
    };

    void Notify(int hint, const void *payload);
    // The version valid at the date with its dependents; false when there is none.
    bool ReadVersionInto(CDisplayInfo &target, qint32 key, qint32 date);
    void ClearImages();
    void DetachFile(Image &image);
    void ReleaseLock();
    Image *ImageOf(int kind);

    int m_mode = ModeEmpty;
    HistoryList m_history;
    CDisplayInfo m_record;
    std::unique_ptr<CSearchCondition> m_conditions;
    qint16 m_level1Order = -1;
    qint16 m_employeeOrder = 1;
    qint32 m_referenceDate;
    QString m_classification;
    std::unique_ptr<IExclusiveUse> m_exclusive;
    Image m_face;
    Image m_map;
    QmxSchema::SystemInfoBlock m_systemInfo{};
    // Kept for the document's life: while one connection stays open, the connections the screen
    // opens and closes around it (usage log, lookups) do not fold the data area's log into its
    // file at each close, which costs several disk syncs at start and at close.
    std::unique_ptr<ISystemInfo> m_systemInfoSource;
    IM7310DocView *m_view = nullptr;
    QString m_computerName;
};
