#pragma once

#include <QString>
#include <QtGlobal>

// The screen's settings that outlive it, kept per data area in "QMX88%04d.CFG"
// under the module's section. Loaded on creation, written back on destruction;
// pages and dialogs change the public values in between.
class CInitCfgManager
{
public:
    static constexpr int TabStopCount = 41;

    explicit CInitCfgManager(const QString &moduleName);
    virtual ~CInitCfgManager();

    CInitCfgManager(const CInitCfgManager &) = delete;
    CInitCfgManager &operator=(const CInitCfgManager &) = delete;

    QString ModuleName;         // section name, "M7310"
    int AreaNumber = 0;         // "QMX88.CFG" [AREA] LastUsedAreaID, read once
    bool Recordable = false;    // RECORDABLE: option last chosen in the reference-date dialog
    int InitValue[1] = {0};     // INITVALUE00: closing-day code of new records
    bool TabStop[TabStopCount]; // TABSTOP00..TABSTOP40: focus item nn is an input stop
    qint16 L1Order = -1;        // L1ORDER: grouping level 1, 2, 3 or -1
    int L1TitleId = 0;          // L1TITLEID
    qint16 EmpOrder = 1;        // EMPORDER: 1 employee code, 2 employee kana

private:
    void Load();
    void Save() const;
    int ReadInt(const QString &key, int defaultValue) const;
};
