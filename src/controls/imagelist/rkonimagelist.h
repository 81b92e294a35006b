#pragma once
// rkonImageList: the image list control. It owns one image list of equal-size icons, gives every
// image a text key, and hands the list's handle to the menu control through hIml. Its images and
// keys live in its window's stored properties and in a file of its own (the icon byte streams of
// iconstream.h). Windows restore it when they load; the design-time pages drive the rest.
//
// Members keep their stored names. Images are numbered from 1 here (the list itself and the menu
// control count from 0). Where a number or key is asked for, a number, or a text that reads as
// one, is an image number; anything else is a key. Keys are compared exactly.
//
// Errors 9 (no such image), 457 (key already used) and 380 (a key the stored forms cannot hold)
// do not stop a member: it goes on and returns its fallback; read lastError() after the call.
// SaveToFile and LoadFromFile hand their error back in their result.
#include "platform/imagelist.h"
#include "platform/propertybag.h"

#include <QByteArrayView>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace controls
{

struct ControlError {
    qint32 number = 0;
    QString source;
    QString description;
    bool operator==(const ControlError &) const = default;
};

// The result of SaveToFile and LoadFromFile: ok when written or read; an error when one was raised.
struct FileResult {
    bool ok = false;
    std::optional<ControlError> error;
    // LoadFromFile: the icons the file was written with that it could not add (cut off or damaged).
    qint64 unreadIcons = 0;
};

// Image-list files and the pictures added from files are read only up to this size: far above any
// list of icons, and bounded so that a huge file cannot take the memory.
inline constexpr qint64 ImageFileSizeLimit = qint64(64) << 20;

// Image types of AddFromFile and AddFromHandle.
enum ImageType : qint32 { ImageBitmap = 0, ImageIcon = 1, ImageCursor = 2 };

class rkonImageList : public QObject
{
    Q_OBJECT
public:
    // The key separator of both stored forms.
    static constexpr char16_t KeySeparator = 0x00FF;
    // The source of the control's errors: the program's file name, then the control's name.
    static QString errorSource();

    // UserControl_Initialize: 16 x 16, colour depth 0, no list yet.
    explicit rkonImageList(QObject *parent = nullptr);
    // UserControl_Terminate.
    ~rkonImageList() override;

    // A new instance placed on a design surface: makes its list.
    void UserControl_InitProperties() { Create(); }

    void SwapOrCopyImage(const QVariant &vKeySrc, const QVariant &vKeyDst, qint32 eSwap = 1);
    // A new, empty list of the current size and depth in place of the old one.
    bool Create();
    void Destroy();

    // Writing these stores the value for the next Create; an existing list keeps its own.
    qint32 IconSizeX() const { return m_iconWidth; }
    void IconSizeX(qint32 lSizeX);
    qint32 IconSizeY() const { return m_iconHeight; }
    void IconSizeY(qint32 lSizeY);
    qint32 ColourDepth() const { return m_colourDepth; }
    void ColourDepth(qint32 eDepth);

    qint16 ImageCount() const;
    void RemoveImage(const QVariant &vKey);
    // The image number from 1, or -1 (error 9).
    qint32 ItemIndex(const QVariant &vKey);
    QString ItemKey(qint32 iIndex);
    void ItemKey(qint32 iIndex, const QVariant &vKey);
    bool KeyExists(const QString &sKey);
    void Clear();
    // -1 when an image was added, else 0. Reads ico, cur, bmp and gif files; an icon or cursor
    // file gives the image nearest the icon size, scaled when none has it exactly.
    qint32 AddFromFile(const QString &sFileName, qint32 iType, const QVariant &vKey = {},
                       bool bMapSysColors = false, qint32 lBackColor = -1, const QVariant &vKeyAfter = {});
    // Adds a copy of the image; a bitmap wider than the icon size adds one image per strip, masked
    // by `lBackColor` (an OLE colour), or by its top-left pixel's colour when that is -1.
    bool AddFromHandle(const QImage &hImage, qint32 iType, const QVariant &vKey = {}, qint32 lBackColor = -1,
                       const QVariant &vKeyAfter = {});

    // The default member: the list's handle, 0 without a list. The menu control resolves it with
    // platform::ImageList::fromHandle.
    platform::ImageListHandle hIml() const { return m_list ? m_list->handle() : 0; }
    operator platform::ImageListHandle() const { return hIml(); }
    // The image with that number from 1, or a null image.
    QImage image(qint32 number) const;

    FileResult SaveToFile(const QString &sFile);
    // SaveToFile's bytes, without a file.
    FileResult SaveToBytes(QByteArray &bytes) const;
    // Adds the file's images and keys behind the images already in the list. Error 53 for a missing
    // file, 75 for one that is no plain file or may not be read, 7 for one over ImageFileSizeLimit.
    FileResult LoadFromFile(const QString &sFile);
    // LoadFromFile on a file's contents.
    FileResult LoadFromBytes(QByteArrayView contents);

    void UserControl_ReadProperties(const platform::PropertyBag &PropBag);
    void UserControl_WriteProperties(platform::PropertyBag &PropBag) const;

    // What a design surface shows: the 36 x 36 box with the image count.
    QImage UserControl_Paint() const;
    static constexpr int DesignSide = 36;

    // The error the last member call reported, if any.
    const std::optional<ControlError> &lastError() const { return m_error; }

Q_SIGNALS:
    // A stored property changed; carries its key ("Images", "Size", "Keys", "KeyCount", ...).
    void propertyChanged(const QString &key);
    // Anything a viewer of the list shows may have changed: its images, keys or settings. Raised
    // also where no stored property is marked (images added by handle or read from a file).
    void contentsChanged();

private:
    // The icon stream of every image that can be stored, and those images' keys.
    struct StoredStream {
        QByteArray stream;
        QStringList keys;
    };
    StoredStream storedStream() const;
    qint32 indexOf(const QVariant &vKey);
    void SetItemKey(qsizetype position, const QVariant &vKey);
    void ResizeKeyArray();
    void SetKeysFromString(qsizetype first, const QString &keys);
    // Adds the stream's images; the keys of the records that loaded, in the stored form.
    QString walkStream(QByteArrayView stream, qint32 version, const QString &keys);
    void report(qint32 number);
    void changed(std::initializer_list<const char *> keys);

    std::unique_ptr<platform::ImageList> m_list;
    qint32 m_iconWidth = 16;
    qint32 m_iconHeight = 16;
    qint32 m_colourDepth = 0;
    QStringList m_keys;
    std::optional<ControlError> m_error;
};

} // namespace controls
