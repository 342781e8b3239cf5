#pragma once

#include <QString>

#include <memory>

class PostalDirectory;

// What the dictionary keeps between calls of its caller: the read mode, the button
// icons, the last address found, and the open postal master.
class ZipDictState
{
public:
    struct Address
    {
        QString prefecture;
        QString prefectureKana; // as stored: full-width katakana
        QString municipality;
        QString municipalityKana;
    };

    static ZipDictState &Instance();

    // 0 hiragana, 1 half-width katakana, 2 full-width katakana; others are ignored.
    int SetReadMode(int mode);
    int ReadMode() const { return m_readMode; }
    // A stored reading in the form of the read mode.
    QString Reading(const QString &storedKana) const;

    void SetButtonIcons(bool on) { m_buttonIcons = on; }
    bool ButtonIcons() const { return m_buttonIcons; }

    // -1 unless the code (7 digits, "-" ignored) names exactly one address.
    int SearchUnique(const QString &code);
    void SetLastResult(const Address &address);
    bool HasLastResult() const { return m_hasLast; }
    const Address &LastResult() const { return m_last; }

    // The postal master of the data area in use (tests and benchmarks set another).
    QString DatabasePath() const;
    void SetDatabasePath(const QString &path);

private:
    ZipDictState() = default;
    PostalDirectory &directory();

    int m_readMode = FullWidthDefault;
    bool m_buttonIcons = false;
    bool m_hasLast = false;
    Address m_last;
    QString m_databasePath;
    QString m_openPath;
    std::shared_ptr<PostalDirectory> m_directory;

    static constexpr int FullWidthDefault = 2;
};
