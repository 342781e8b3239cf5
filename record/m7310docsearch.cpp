// The document's search conditions and sort order.
#include "record/m7310doc.h"

#include "suite/schema/qmxschema.h"

// Only stores the order; it takes effect the next time BuildConditionRecordset runs.
void CM7310Doc::SetOrder(qint16 level1Order, qint16 level1TitleId, qint16 employeeOrder)
{
    Q_UNUSED(level1TitleId)
    m_level1Order = level1Order;
    m_employeeOrder = employeeOrder;
}

// The conditions are copied, so the caller keeps its own object; null removes them. The mode is
// reset in every case, but the stored conditions change only when the classification has exactly
// three characters. The argument must not be the pointer GetConditions returns, since that object
// is released before the copy.
bool CM7310Doc::SetConditions(const CSearchCondition *conditions)
{
    SetMode(ModeEmpty);
    if (m_classification.size() != 3)
        return true;
    m_conditions.reset();
    if (conditions)
        m_conditions = std::make_unique<CSearchCondition>(*conditions);
    return true;
}

bool CM7310Doc::Search(const CSearchCondition &conditions)
{
    // A search starts only from the empty mode, with a classification chosen.
    if (m_mode != ModeEmpty || m_classification.isEmpty())
        return false;
    if (!SetConditions(&conditions))
        return false;
    // Must follow SetConditions, which puts the mode back to empty.
    SetMode(ModeSearch);
    const QString code = GetAdjacentCode(QString(), false);
    // When nothing matches, the search mode and the conditions remain in place although the result
    // is false.
    if (code.isEmpty())
        return false;
    // The result is not passed on: true from Search means a code was found, not that its record
    // was opened.
    LoadRecord(false);
    return true;
}

// Returns a single row. The sort order is written with or without conditions, while the
// conditions' reference date is not carried over.
RecordsetPtr CM7310Doc::BuildConditionRecordset(bool withoutConditions) const
{
    static const QByteArray table = QmxSchema::BuildFieldTable(QmxSchema::ConditionFields(true));
    RecordsetPtr rs = QmxSchema::CreateRecordset(table);
    rs->addNew();
    const CSearchCondition *c = withoutConditions ? nullptr : m_conditions.get();
    // Without conditions just the root code is set, to an empty text; the other condition columns
    // stay as addNew left them.
    if (!c) {
        rs->setValue(QStringLiteral("CoSoshikiCodeRoot"), Variant(QString()));
    } else {
        rs->setValue(QStringLiteral("CoEmployeeCodeFrom"), Variant(c->employeeCodeFrom));
        rs->setValue(QStringLiteral("CoEmployeeCodeTo"), Variant(c->employeeCodeTo));
        rs->setValue(QStringLiteral("CoEmpFamilyName"), Variant(c->familyName));
        rs->setValue(QStringLiteral("CoEmpFamilyKana"), Variant(c->familyKana));
        rs->setValue(QStringLiteral("CoEmp1stName"), Variant(c->firstName));
        rs->setValue(QStringLiteral("CoEmp1stKana"), Variant(c->firstKana));
        rs->setValue(QStringLiteral("CoSoshikiCodeRoot"), Variant(c->soshikiCodeRoot));
        rs->setValue(QStringLiteral("CoSoshikiCodeFrom"), Variant(c->soshikiCodeFrom));
        rs->setValue(QStringLiteral("CoSoshikiCodeTo"), Variant(c->soshikiCodeTo));
        rs->setValue(QStringLiteral("CoPostCodeFrom"), Variant(c->postCodeFrom));
        rs->setValue(QStringLiteral("CoPostCodeTo"), Variant(c->postCodeTo));
        rs->setValue(QStringLiteral("CoEmpGender"), Variant(c->gender));
        rs->setValue(QStringLiteral("CoEmpCondition"), Variant(c->condition));
        rs->setValue(QStringLiteral("CoZip"), Variant(c->zip));
        rs->setValue(QStringLiteral("CoTel"), Variant(c->tel));
        rs->setValue(QStringLiteral("CoEMail"), Variant(c->email));
        rs->setValue(QStringLiteral("CoMobile"), Variant(c->mobile));
        // The dialog collects a fax condition too; without it the search would ignore it.
        rs->setValue(QStringLiteral("CoFax"), Variant(c->fax));
    }
    rs->setValue(QStringLiteral("CoOrderLevel1"), Variant(m_level1Order));
    rs->setValue(QStringLiteral("CoOrderEmp"), Variant(m_employeeOrder));
    rs->setValue(QStringLiteral("CoDefaultEmp"), Variant(qint16(1)));
    rs->update();
    return rs;
}
