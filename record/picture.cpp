#include "record/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Decodes by content, not by file name: attached files may carry any extension.
QImage decode(QIODevice *device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    // Phones store the sensor's pixels and say in EXIF how to turn them.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

bool CPicture::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QImage image = decode(&file);
    if (image.isNull())
        return false;
    m_image = std::move(image);
    return true;
}

bool CPicture::LoadFromData(const QByteArray &bytes)
{
    // QBuffer takes a pointer to a non-const array; the copy shares its data with the argument and
    // must outlive the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImage image = decode(&buffer);
    if (image.isNull())
        return false;
    m_image = std::move(image);
    return true;
}

void CPicture::Clear()
{
    m_image = QImage();
}
