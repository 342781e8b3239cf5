#pragma once

#include "platform/document.h"

// The employee screen's document. Holds the open employee once the record store arrives.
class CM7310Doc : public Platform::Document
{
    Q_OBJECT

public:
    CM7310Doc();
    ~CM7310Doc() override;

    bool OnNewDocument() override;
};
