#include "record/m7310doc.h"

#include "suite/components/componentfactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// The bytes the image store holds under the number; empty when it has none.
QByteArray loadImageBytes(qint32 number)
{
    auto store = ComponentFactory::Current().CreateImageStore();
    Variant bytes;
    qint32 length = 0;
    store->LoadImageData(number, bytes, length);
    return length < 1 ? QByteArray() : bytes.toBytes().left(length);
}

} // namespace

const CPicture &CM7310Doc::GetPicture(int kind) const
{
    return kind == FacePhoto ? m_face.picture : m_map.picture;
}

qint32 CM7310Doc::GetImageNumber(int kind) const
{
    return kind == FacePhoto ? m_face.number : m_map.number;
}

QString CM7310Doc::GetImageFile(int kind) const
{
    return kind == FacePhoto ? m_face.file : m_map.file;
}

bool CM7310Doc::SetImageFile(int kind, const QString &path)
{
    Image *image = ImageOf(kind);
    if (!image)
        return path.isEmpty();
    if (path.isEmpty()) {
        image->picture.Clear();
        DetachFile(*image);
        image->number = 0;
        return true;
    }
    if (!image->picture.LoadFromFile(path))
        return false;
    if (path != image->temporary)
        DetachFile(*image);
    image->file = path;
    return true;
}

bool CM7310Doc::LoadImage(int kind, qint32 number)
{
    const QByteArray bytes = loadImageBytes(number);
    if (bytes.isEmpty())
        return false;
    Image *image = ImageOf(kind);
    if (!image)
        return false;
    return image->picture.LoadFromData(bytes);
}

qint32 CM7310Doc::SaveImage(int kind)
{
    Image *image = ImageOf(kind);
    if (!image)
        return 0;
    if (image->file.isEmpty())
        return image->number;
    QFile file(image->file);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An attachment that can no longer be read must not unlink the stored image.
    if (bytes.isEmpty())
        return image->number;
    auto store = ComponentFactory::Current().CreateImageStore();
    const qint32 stored = store->StoreImageData(image->number, Variant::fromBytes(bytes));
    const qint32 number = stored > 0 ? stored : (image->number > 0 ? image->number : stored);
    DetachFile(*image);
    // Kept, so that registering again after a refused registration does not store it twice.
    image->number = number;
    return number;
}

void CM7310Doc::PrepareImagesForCopy()
{
    // Both images are read before anything changes, so that a failing store leaves
    // the document as it was.
    QByteArray bytes[2];
    for (int kind : {int(FacePhoto), int(MapImage)}) {
        const Image &image = *ImageOf(kind);
        if (image.file.isEmpty() && image.number != 0)
            bytes[kind] = loadImageBytes(image.number);
    }
    m_face.number = 0;
    m_map.number = 0;
    for (int kind : {int(FacePhoto), int(MapImage)}) {
        if (bytes[kind].isEmpty())
            continue;
        QTemporaryFile temp(QDir::temp().filePath(QStringLiteral("XXXXXX")));
        temp.setAutoRemove(false);
        if (!temp.open())
            continue;
        const bool written = temp.write(bytes[kind]) == bytes[kind].size();
        temp.close();
        if (written && SetImageFile(kind, temp.fileName()))
            ImageOf(kind)->temporary = temp.fileName();
        else
            QFile::remove(temp.fileName());
    }
}
