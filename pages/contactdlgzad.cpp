/*
 * Finds and loads the postal-code dictionary library and forwards each call to the function
 * resolved for it. The constructor resolves the functions once; afterwards each method tests its
 * own pointer, so a library lacking one function still serves the others. The getters pass no code
 * and depend on the search or window call made before them.
 */
#include "pages/contactdlgzad.h"

#include "suite/tools/qmxtools.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The pointer belongs to text and is valid only while text lives unchanged, so text must outlast
// the library call.
const char16_t *utf16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

template<typename Fn>
Fn resolve(QLibrary &library, const char *name)
{
    return reinterpret_cast<Fn>(library.resolve(name));
}

} // namespace

QString CContactZad::DefaultPath()
{
    const QString name = QString::fromUtf16(QmxZad::FileName);
    const QString suite = QmxTools::JoinPath(QmxTools::ProgramFolder(), name);
    if (QFileInfo::exists(suite))
        return suite;
    return QmxTools::JoinPath(QCoreApplication::applicationDirPath(), name);
}

CContactZad::CContactZad(const QString &path)
    : m_library(path.isEmpty() ? DefaultPath() : path)
{
    // The exists test comes first because QLibrary would otherwise try other file names and the
    // system's search paths.
    if (!QFileInfo::exists(m_library.fileName()) || !m_library.load())
        return;
    m_loaded = true;
    m_setReadMode = resolve<QmxZad::SetReadModeFn>(m_library, QmxZad::SetReadMode);
    m_searchUnique = resolve<QmxZad::SearchZip7UniqueFn>(m_library, QmxZad::SearchZip7Unique);
    m_getKen = resolve<QmxZad::GetKenStringFn>(m_library, QmxZad::GetKenString);
    m_getShiku = resolve<QmxZad::GetShikuChosonStringFn>(m_library, QmxZad::GetShikuChosonString);
    m_showButtonIcon = resolve<QmxZad::ShowButtonIconFn>(m_library, QmxZad::ShowButtonIcon);
    m_openZip2Add = resolve<QmxZad::OpenZip2AddFn>(m_library, QmxZad::OpenZip2Add);
    m_openAdd2Zip = resolve<QmxZad::OpenAdd2ZipFn>(m_library, QmxZad::OpenAdd2Zip);
}

// The library stays mapped: a plug-in is never unloaded while the program runs (its
// windows' classes and texts may still be referenced by Qt).
CContactZad::~CContactZad() = default;

void CContactZad::SetReadMode(int mode)
{
    if (m_setReadMode)
        m_setReadMode(mode);
}

// A missing function gives the same false as the answer -1, which sends the page to the search
// window.
bool CContactZad::SearchUnique(const QString &code)
{
    return m_searchUnique && m_searchUnique(utf16(code)) != -1;
}

// Cleared first, so that a missing function yields empty texts rather than old ones.
void CContactZad::GetPrefecture(QString *name, QString *reading)
{
    name->clear();
    reading->clear();
    if (m_getKen)
        m_getKen(-1, name, reading);
}

void CContactZad::GetMunicipality(QString *name, QString *reading)
{
    name->clear();
    reading->clear();
    if (m_getShiku)
        m_getShiku(-1, -1, name, reading);
}

void CContactZad::ShowButtonIcon(bool show)
{
    if (m_showButtonIcon)
        m_showButtonIcon(show ? 1 : 0);
}

// A missing function answers 0, just like a window closed without a choice.
int CContactZad::OpenZipSearch(QWidget *parent, const QString &code, int pointSize)
{
    return m_openZip2Add ? m_openZip2Add(parent, utf16(code), pointSize, -1, -1) : 0;
}

int CContactZad::OpenAddressSearch(QWidget *parent, const QString &address, int pointSize)
{
    return m_openAdd2Zip ? m_openAdd2Zip(parent, utf16(address), pointSize, -1, -1) : 0;
}
