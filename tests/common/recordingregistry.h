#pragma once

#include "platform/hostcontract.h"

#include <QString>

#include <utility>
#include <vector>

namespace QmxTest {

// The host's command registry that keeps every registration and answers 100 + its number, so
// that a caller's result tells the calls apart.
class RecordingRegistry : public Platform::CommandRegistry
{
public:
    int RegisterCommand(const char16_t *name, uint id) override
    {
        calls.emplace_back(QString::fromUtf16(name), id);
        return 100 + int(calls.size());
    }

    std::vector<std::pair<QString, uint>> calls;
};

} // namespace QmxTest
