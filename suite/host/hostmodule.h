#pragma once

#include "platform/hostcontract.h"

#include <QLibrary>
#include <QList>
#include <QString>

namespace Platform {
class Document;
class DocTemplate;
struct RuntimeClass;
} // namespace Platform

// One screen module loaded by the host: its library, its template and the commands it
// registered. Every text received from the module is copied, since the module's memory
// goes away when it unloads.
class HostModule : public Platform::CommandRegistry
{
public:
    struct Command
    {
        QString name;
        uint id;
    };

    explicit HostModule(const QString &name);
    ~HostModule() override;
    HostModule(const HostModule &) = delete;
    HostModule &operator=(const HostModule &) = delete;

    QString Name() const { return m_name; }
    // Loads <folder>/lib<name>.so and calls CreateDocTemplate, AttachMenu and CreateClient.
    bool Load(const QString &folder, const Platform::RuntimeClass *frameClass);
    bool IsLoaded() const { return m_template != nullptr; }
    QString ErrorString() const { return m_error; }
    QString FileName() const { return m_library.fileName(); }

    Platform::DocTemplate *Template() const { return m_template; }
    const QList<Command> &Commands() const { return m_commands; }
    uint CommandId(const QString &name) const;
    int AttachMenuResult() const { return m_attachResult; }

    // Opens a screen through the template; null when the module refused.
    Platform::Document *OpenScreen();
    // Reads the next screen's document ahead, while the host still waits for other start-up
    // work; OpenScreen opens it (and tells what went wrong with it then).
    void PrepareScreen();
    int OpenScreens() const;
    // Closes the module's documents and frames and deletes them at once.
    void CloseScreens();
    // Closes every screen, then unloads the library (the module deletes its template).
    void Unload();

    int RegisterCommand(const char16_t *name, uint id) override;

private:
    QString m_name;
    QLibrary m_library;
    QString m_error;
    Platform::DocTemplate *m_template = nullptr;
    QList<Command> m_commands;
    int m_attachResult = 0;
};
