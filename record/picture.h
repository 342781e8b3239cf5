#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture held for one employee image (face photo or map): decoded from a file
// or from the bytes of the image store. BMP, JPEG, PNG and GIF are understood.
class CPicture
{
public:
    bool LoadFromFile(const QString &path);
    bool LoadFromData(const QByteArray &bytes);
    void Clear();

    bool IsEmpty() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }

private:
    QImage m_image;
};
