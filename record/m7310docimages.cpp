#include "record/m7310doc.h"

#include "suite/components/componentfactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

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
        image->file.clear();
        image->number = 0;
        return true;
    }
    if (!image->picture.LoadFromFile(path))
        return false;
    image->file = path;
    return true;
}

bool CM7310Doc::LoadImage(int kind, qint32 number)
{
    auto store = ComponentFactory::Current().CreateImageStore();
    Variant bytes;
    qint32 length = 0;
    store->LoadImageData(number, bytes, length);
    if (length < 1)
        return false;
    Image *image = ImageOf(kind);
    if (!image)
        return false;
    return image->picture.LoadFromData(bytes.toBytes().left(length));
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
    image->file.clear();
    // Kept, so that registering again after a refused registration does not store it twice.
    image->number = number;
    return number;
}

void CM7310Doc::PrepareImagesForCopy()
{
    const qint32 numbers[2] = {m_face.number, m_map.number};
    const QString files[2] = {m_face.file, m_map.file};
    m_face.number = 0;
    m_map.number = 0;
    for (int kind : {int(FacePhoto), int(MapImage)}) {
        if (!files[kind].isEmpty() || numbers[kind] == 0)
            continue;
        auto store = ComponentFactory::Current().CreateImageStore();
        Variant bytes;
        qint32 length = 0;
        store->LoadImageData(numbers[kind], bytes, length);
        if (length < 1)
            continue;
        QTemporaryFile temp(QDir::temp().filePath(QStringLiteral("XXXXXX")));
        temp.setAutoRemove(false);
        if (!temp.open())
            continue;
        temp.write(bytes.toBytes().left(length));
        temp.close();
        SetImageFile(kind, temp.fileName());
    }
}
