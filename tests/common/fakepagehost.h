#pragma once

#include "pages/pagehost.h"
#include "record/picture.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace QmxTest {

// A stand-in for the employee view as a record page sees it. The cell and date-cell
// services behave as the view's own (they share its functions); everything else is
// recorded and answered from the public members. Each call is appended to `calls` as
// "Name(arguments)", e.g. "BeginEdit(1)", "SetStatusText(2786,)".
class FakePageHost : public IPageHost
{
public:
    FakePageHost();
    ~FakePageHost() override;

    // ---- Answers ------------------------------------------------------------------------
    int mode = 4;
    // Dates travel as decimal yyyymmdd numbers, so this one is 1 April 2024.
    qint32 referenceDate = 20240401;
    qint16 dateForm = 1;
    qint16 kanaForm = 0;
    qint16 reducedItemSet = 0;
    QSize unitSize{12, 12};
    bool beginEditAnswer = true;
    bool organisationAnswer = true;
    bool backward = false;
    Platform::LRESULT keyNavigateAnswer = 0;
    CPicture pictures[2];
    ILookup *lookups[4] = {nullptr, nullptr, nullptr, nullptr}; // by type (2 unused)
    CQMX88Master2 *master = nullptr;
    // QPointer turns null by itself when the widget is destroyed, so MessageOwner() then returns
    // null and not a dangling pointer.
    QPointer<QWidget> owner;                                // MessageOwner (null: none)
    // Invoking an empty std::function throws std::bad_function_call, so test it before each use.
    std::function<void(CDisplayInfo &)> mainPageIntoRecord; // optional

    // ---- What was asked ---------------------------------------------------------------
    QStringList calls;
    QStringList headerName; // last SetHeaderName: name, reading, name, reading
    // An entry turns null when its widget is destroyed but stays in the list, so the size still
    // counts the requests.
    QList<QPointer<QWidget>> scrolled;
    // Calls whose text starts with prefix.
    QStringList callsOf(const QString &prefix) const;
    // Matching is by prefix: "BeginEdit" counts both "BeginEdit(0)" and "BeginEdit(1)", while
    // "BeginEdit(1)" counts just the second. Include the opening parenthesis when two names begin
    // alike.
    int countOf(const QString &prefix) const { return int(callsOf(prefix).size()); }

    // ---- IPageHost ----------------------------------------------------------------------
    int DocumentMode() const override { return mode; }
    qint32 ReferenceDate() const override { return referenceDate; }
    // Not const, unlike ReferenceDate() above, because override demands the exact signature of the
    // interface's method.
    qint16 DateForm() override { return dateForm; }
    qint16 KanaForm() override { return kanaForm; }
    qint16 ReducedItemSet() const override { return reducedItemSet; }
    QSize UnitSize() const override { return unitSize; }
    // Kind 1 selects pictures[1] and any other value pictures[0], so the index can't leave the
    // array: Picture(0), Picture(2) and Picture(-1) give the same object. The reference points
    // into this host and is valid only while the host lives.
    const CPicture &Picture(int kind) const override { return pictures[kind == 1 ? 1 : 0]; }
    QWidget *MessageOwner() const override { return owner; }

    bool BeginEdit(bool reload) override;
    void MainPageIntoRecord(CDisplayInfo &record) override;
    void ShowMainPageAgain() override;

    void SetStatusText(int textId, const QString &text) override;
    void ScrollIntoView(QWidget *control) override;
    Platform::LRESULT KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam) override;
    bool IsNavigatingBackward() const override { return backward; }
    void FocusCodeField() override;

    void SetCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void ClearCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    bool TestCellBits(
        CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits) override;
    void SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form) override;
    void ShowDateCells(qint32 date, CQmxTbl2 *grid, const DateCells &cells) override;
    qint32 DateFromCells(CQmxTbl2 *grid, const DateCells &cells) override;
    void RefreshDateCells(CQmxTbl2 *grid, const DateCells &cells) override;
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
    bool CheckOrganisation(qint32 organisationId) override;
};

} // namespace QmxTest
