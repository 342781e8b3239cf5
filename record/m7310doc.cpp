#include "record/m7310doc.h"

CM7310Doc::CM7310Doc() = default;

CM7310Doc::~CM7310Doc() = default;

bool CM7310Doc::OnNewDocument()
{
    if (!Platform::Document::OnNewDocument())
        return false;
    SetTitle(QString::fromUtf16(u"従業員の登録"));
    return true;
}
