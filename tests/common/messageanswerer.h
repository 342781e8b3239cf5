#pragma once

#include "platform/messagebox.h"
#include "platform/modalservice.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

namespace QmxTest {

// Answers the message boxes of a test from a script and records every request, for its
// lifetime (the previous answerer comes back afterwards). Boxes beyond the script get the
// default answer (IDOK unless set), so a test that expects none can check count() == 0.
class ScriptedMessageBoxes
{
public:
    explicit ScriptedMessageBoxes(std::initializer_list<int> answers = {},
                                  int defaultAnswer = Platform::IDOK)
        : m_script(answers)
        , m_default(defaultAnswer)
    {
        m_previous = Platform::setMessageBoxAnswerer(
            [this](const Platform::MessageBoxRequest &request) { return answer(request); });
    }
    ~ScriptedMessageBoxes() { Platform::setMessageBoxAnswerer(m_previous); }

    ScriptedMessageBoxes(const ScriptedMessageBoxes &) = delete;
    ScriptedMessageBoxes &operator=(const ScriptedMessageBoxes &) = delete;

    // The answer to the next box not yet scripted.
    void then(int answer) { m_script.push_back(answer); }
    void setDefaultAnswer(int answer) { m_default = answer; }
    // Called with each request before it is answered (e.g. to check the owner is visible).
    void onRequest(std::function<void(const Platform::MessageBoxRequest &)> observer)
    {
        m_observer = std::move(observer);
    }

    int count() const { return int(m_requests.size()); }
    const std::vector<Platform::MessageBoxRequest> &requests() const { return m_requests; }
    const Platform::MessageBoxRequest &last() const { return m_requests.back(); }
    QStringList texts() const
    {
        QStringList list;
        for (const Platform::MessageBoxRequest &r : m_requests)
            list << r.text;
        return list;
    }
    // Scripted answers not used yet.
    int unused() const { return int(m_script.size()); }
    void clear() { m_requests.clear(); }

private:
    int answer(const Platform::MessageBoxRequest &request)
    {
        m_requests.push_back(request);
        if (m_observer)
            m_observer(request);
        if (m_script.empty())
            return m_default;
        const int next = m_script.front();
        m_script.pop_front();
        return next;
    }

    std::deque<int> m_script;
    int m_default;
    std::vector<Platform::MessageBoxRequest> m_requests;
    std::function<void(const Platform::MessageBoxRequest &)> m_observer;
    Platform::MessageBoxAnswerer m_previous;
};

// Runs the modal dialogs of a test through a function instead of an event loop, for its
// lifetime. The function may drive the dialog (fill fields, click buttons) and returns the
// result; without one every dialog is cancelled. Records the dialogs' object names.
class ScriptedModals
{
public:
    using Runner = std::function<int(QDialog &)>;

    explicit ScriptedModals(Runner runner = {})
        : m_runner(std::move(runner))
    {
        m_previous = Platform::setModalRunner([this](QDialog &dialog) {
            m_names << dialog.objectName();
            return m_runner ? m_runner(dialog) : int(QDialog::Rejected);
        });
    }
    ~ScriptedModals() { Platform::setModalRunner(m_previous); }

    ScriptedModals(const ScriptedModals &) = delete;
    ScriptedModals &operator=(const ScriptedModals &) = delete;

    void setRunner(Runner runner) { m_runner = std::move(runner); }
    const QStringList &names() const { return m_names; }
    int count() const { return int(m_names.size()); }

private:
    Runner m_runner;
    QStringList m_names;
    Platform::ModalRunner m_previous;
};

} // namespace QmxTest
