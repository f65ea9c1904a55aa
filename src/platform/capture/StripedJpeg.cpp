/*
 * Joins separately encoded JPEG stripes into one picture without decoding them. piecesOf() walks a
 * stripe's headers to find its height field, scan and data. joinStripes() then requires equal
 * headers, takes those of the first stripe, writes in the full height, adds a restart interval and
 * strings the data together with restart markers. This works because a decoder resets its
 * predictions at a restart marker, which is the state each stripe's encoder began in. Whatever
 * does not fit gives nothing, and the caller has to encode another way.
 */
#include "platform/capture/StripedJpeg.h"

namespace platform::capture {

namespace {

constexpr int kMcuSide = 16;
constexpr uchar kMarker = 0xFF;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kRestartInterval = 0xDD;
constexpr uchar kFirstRestart = 0xD0;
constexpr uchar kEndOfImage = 0xD9;

// Where a baseline JPEG's pieces lie.
struct Pieces {
    qsizetype heightField = -1; // in the frame header
    qsizetype scan = -1; // the start-of-scan marker
    qsizetype data = -1; // the entropy-coded data, up to the end-of-image marker
};

uchar at(const QByteArray& bytes, qsizetype i)
{
    return uchar(bytes.at(i));
}

std::optional<Pieces> piecesOf(const QByteArray& jpeg)
{
    const qsizetype size = jpeg.size();
    // A JPEG starts with FF D8 and ends with FF D9; the end is checked because joinStripes() cuts
    // off the last two bytes unseen.
    if (size < 6 || at(jpeg, 0) != kMarker || at(jpeg, 1) != 0xD8 || at(jpeg, size - 2) != kMarker
        || at(jpeg, size - 1) != kEndOfImage)
        return std::nullopt;
    Pieces pieces;
    qsizetype i = 2;
    while (i + 4 <= size) {
        if (at(jpeg, i) != kMarker)
            return std::nullopt;
        // In a frame header the height comes after the marker, the length and one byte of sample
        // precision, hence five bytes in.
        const uchar marker = at(jpeg, i + 1);
        // The length counts its own two bytes but not the marker's, so the next segment starts at
        // i + 2 + length. A length below 2 is malformed.
        const qsizetype length = (qsizetype(at(jpeg, i + 2)) << 8) | at(jpeg, i + 3);
        if (length < 2 || i + 2 + length > size)
            return std::nullopt;
        // Only baseline frames, and none with restarts of its own.
        if (marker == 0xC0)
            pieces.heightField = i + 5;
        else if ((marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            || marker == kRestartInterval)
            return std::nullopt;
        if (marker == kStartOfScan) {
            pieces.scan = i;
            pieces.data = i + 2 + length;
            break;
        }
        i += 2 + length;
    }
    // Both headers must have been found, and the data may not start beyond the end marker.
    if (pieces.heightField < 0 || pieces.scan < 0 || pieces.data > size - 2)
        return std::nullopt;
    return pieces;
}

void putBigEndian16(QByteArray& bytes, qsizetype i, int value)
{
    bytes[i] = char(value >> 8);
    bytes[i + 1] = char(value & 0xFF);
}

} // namespace

std::optional<QByteArray> joinStripes(const QList<QByteArray>& stripes, QSize picture, int stripeRows)
{
    const int mcusAcross = (picture.width() + kMcuSide - 1) / kMcuSide;
    // Coding units in a full stripe: a width of 1024 and 176 rows give 64 * 11 = 704. The last
    // stripe may hold fewer, as no restart follows it.
    const int interval = mcusAcross * (stripeRows / kMcuSide);
    // The interval and the height are 16-bit fields. The height must also need exactly this many
    // stripes: four of 176 rows fit heights from 529 to 704.
    if (stripes.isEmpty() || stripeRows <= 0 || stripeRows % kMcuSide != 0 || interval > 0xFFFF
        || picture.height() > 0xFFFF || picture.height() <= stripeRows * (stripes.size() - 1)
        || picture.height() > stripeRows * stripes.size())
        return std::nullopt;
    QList<Pieces> pieces;
    for (const QByteArray& stripe : stripes) {
        const std::optional<Pieces> found = piecesOf(stripe);
        if (!found)
            return std::nullopt;
        pieces.append(*found);
    }
    // The same tables in every stripe: headers alike but for their heights.
    const QByteArray& first = stripes.first();
    for (qsizetype s = 1; s < stripes.size(); ++s) {
        const QByteArray& other = stripes[s];
        // The two height bytes are left out of the comparison, since a shorter last stripe differs
        // there. Any other difference, such as in the quantization or Huffman tables, would make
        // its data decode wrongly under the first stripe's headers.
        if (pieces[s].heightField != pieces[0].heightField || pieces[s].data != pieces[0].data
            || first.left(pieces[0].heightField) != other.left(pieces[s].heightField)
            || first.mid(pieces[0].heightField + 2, pieces[0].data - pieces[0].heightField - 2)
                != other.mid(pieces[s].heightField + 2, pieces[s].data - pieces[s].heightField - 2))
            return std::nullopt;
    }
    // Everything before the scan marker, so that the restart interval can go in ahead of the scan
    // it applies to.
    QByteArray joined = first.left(pieces[0].scan);
    putBigEndian16(joined, pieces[0].heightField, picture.height());
    // The 4 is the segment's length: two bytes for itself and two for the interval.
    const char restart[] = { char(kMarker), char(kRestartInterval), 0, 4, char(interval >> 8), char(interval & 0xFF) };
    joined.append(restart, sizeof(restart));
    joined.append(first.mid(pieces[0].scan, pieces[0].data - pieces[0].scan));
    for (qsizetype s = 0; s < stripes.size(); ++s) {
        if (s > 0) {
            // Restart markers count from D0 to D7 and start over: stripe 1 is preceded by D0,
            // stripe 8 by D7, stripe 9 by D0 again.
            const char marker[] = { char(kMarker), char(kFirstRestart + (s - 1) % 8) };
            joined.append(marker, sizeof(marker));
        }
        // Just the coded data, without the stripe's headers and its two-byte end marker; a single
        // end marker closes the whole picture.
        joined.append(stripes[s].mid(pieces[s].data, stripes[s].size() - 2 - pieces[s].data));
    }
    const char end[] = { char(kMarker), char(kEndOfImage) };
    joined.append(end, sizeof(end));
    return joined;
}

} // namespace platform::capture
