#pragma once
// Bytes of a picture file from outside the program, as the device the toolkit's image readers
// take. Those readers seek wherever a file's own tables point; a position outside the bytes fails
// as a broken file does, without a warning on every such file.
#include <QBuffer>

namespace controls
{

class ImageBuffer final : public QBuffer
{
public:
    // Open for reading over `bytes`, which must outlive the buffer.
    explicit ImageBuffer(QByteArray *bytes);

    bool seek(qint64 pos) override;
};

} // namespace controls
