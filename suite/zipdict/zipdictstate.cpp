/*
 * Holds the settings and the last address that the entry points and the dictionary windows share,
 * in one object per process. A code lookup goes through a postal directory that stays open until
 * the database path changes, and stores its address only on success.
 */
#include "suite/zipdict/zipdictstate.h"

#include "suite/components/areadatabase.h"
#include "suite/components/publicmasters.h"
#include "suite/tools/qmxtools.h"
#include "suite/zipdict/searchkeys.h"

ZipDictState &ZipDictState::Instance()
{
    static ZipDictState state;
    return state;
}

int ZipDictState::SetReadMode(int mode)
{
    // Keeps m_readMode a valid index into the table in Reading.
    if (mode >= 0 && mode <= 2)
        m_readMode = mode;
    return m_readMode;
}

QString ZipDictState::Reading(const QString &storedKana) const
{
    // Read mode 0, 1, 2 -> the tool library's kana form 0, 2, 1.
    static constexpr int kanaForm[] = {0, 2, 1};
    return QmxTools::ConvertKana(storedKana, kanaForm[m_readMode]);
}

int ZipDictState::SearchUnique(const QString &code)
{
    const QString digits = SearchKeys::Digits(code);
    // The second test rejects characters other than digits and hyphens: 100-0001x has seven digits
    // but eight characters without the hyphen.
    if (digits.size() != 7 || digits.size() != QString(code).remove(u'-').size())
        return -1;
    const QList<PostalEntry> entries = directory().FindZip(digits);
    // No address or several both count as failure, and the earlier last result stays in place.
    if (entries.size() != 1)
        return -1;
    const PostalEntry &e = entries.first();
    SetLastResult({e.prefecture, e.prefectureKana, e.municipality, e.municipalityKana});
    return 1;
}

void ZipDictState::SetLastResult(const Address &address)
{
    m_last = address;
    m_hasLast = true;
}

QString ZipDictState::DatabasePath() const
{
    if (!m_databasePath.isEmpty())
        return m_databasePath;
    return AreaDatabase::currentLocation();
}

void ZipDictState::SetDatabasePath(const QString &path)
{
    m_databasePath = path;
}

PostalDirectory &ZipDictState::directory()
{
    // Kept open between calls: a lookup per Tab must not pay for opening the file.
    const QString path = DatabasePath();
    if (!m_directory || m_openPath != path) {
        // Dropped first, so that if opening the new path throws, the next call tries again instead
        // of using the old directory.
        m_directory.reset();
        m_directory = std::make_shared<PostalDirectory>(path);
        m_openPath = path;
    }
    return *m_directory;
}
