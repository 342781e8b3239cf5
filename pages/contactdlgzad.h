#pragma once

#include "suite/zipdict/qmxzad.h"

#include <QLibrary>
#include <QString>

class QWidget;

// The postal-code dictionary as the contact page uses it: loaded by path when the page is
// built, its seven entry points resolved by name. Without the library (or an entry point)
// the calls do nothing and answer "nothing found".
class CContactZad
{
public:
    // Loads the library from path; an empty path looks in the suite's program folder, then
    // beside the running program.
    explicit CContactZad(const QString &path = QString());
    ~CContactZad();
    CContactZad(const CContactZad &) = delete;
    CContactZad &operator=(const CContactZad &) = delete;

    static QString DefaultPath();

    bool IsLoaded() const { return m_loaded; }

    void SetReadMode(int mode);
    // True when the code names exactly one address (then the getters return it).
    bool SearchUnique(const QString &code);
    void GetPrefecture(QString *name, QString *reading);
    void GetMunicipality(QString *name, QString *reading);
    void ShowButtonIcon(bool show);
    // The chosen 7-digit postal code, 0 when nothing was chosen.
    int OpenZipSearch(QWidget *parent, const QString &code, int pointSize);
    int OpenAddressSearch(QWidget *parent, const QString &address, int pointSize);

private:
    QLibrary m_library;
    bool m_loaded = false;
    QmxZad::SetReadModeFn m_setReadMode = nullptr;
    QmxZad::SearchZip7UniqueFn m_searchUnique = nullptr;
    QmxZad::GetKenStringFn m_getKen = nullptr;
    QmxZad::GetShikuChosonStringFn m_getShiku = nullptr;
    QmxZad::ShowButtonIconFn m_showButtonIcon = nullptr;
    QmxZad::OpenZip2AddFn m_openZip2Add = nullptr;
    QmxZad::OpenAdd2ZipFn m_openAdd2Zip = nullptr;
};
