#pragma once

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

// Files written side by side that replace their targets together or not at all, such as an
// export and the file beside it that an import reads with it. Each is written to a temporary
// file in its target's folder; commit() puts them in place only when every one was written
// whole, and puts back what it replaced when a later one cannot take its place. What is not
// committed is removed; a file is never written over something that is not a file.
class SaveFileSet
{
public:
    SaveFileSet();
    ~SaveFileSet();
    SaveFileSet(const SaveFileSet &) = delete;
    SaveFileSet &operator=(const SaveFileSet &) = delete;

    // Where to write the file; null when it cannot be written (failedPath and errorString say
    // why): not a file, a file that may not be written, no room for a file in its folder.
    QIODevice *add(const QString &path);
    QString path(int index) const; // as added, in the order added

    // false when nothing was replaced (failedPath and errorString say why).
    bool commit();
    // Replaces nothing (a write that failed is remembered for failedPath).
    void cancel();

    QString failedPath() const; // the file the failure is about
    QString errorString() const;

private:
    struct Member;

    static bool openBeside(Member &member);
    bool refuse(const QString &path, const QString &reason); // false
    bool placeAll();
    void restorePlaced();
    void noteWriteError();
    void discard();

    std::vector<std::unique_ptr<Member>> m_members;
    QString m_failedPath;
    QString m_error;
};
