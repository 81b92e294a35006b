/*
 * Turns OLE colours into &HBBGGRR values, with -1 where translation fails, and builds two
 * operations on them: a per-channel blend and a lightness shift that goes through HSL and back.
 * Channels are unpacked and repacked with red in the low byte. MenuColorCache keeps the last
 * shift's input and result, so repeated calls for one colour skip the conversion, and it remembers
 * the display depth read through an injectable probe.
 */
#include "controls/menu/menucolors.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace controls
{

namespace
{

int roundEven(double v)
{
    // Example: 127.5 becomes 128 and 126.5 becomes 126. The blend and the HSL conversion both
    // round through here.
    return int(std::nearbyint(v)); // the default rounding mode rounds halves to even
}

// &H00FF8040 gives r 0x40, g 0x80, b 0xFF. A -1 reads as 0xFFFFFFFF, so it gives 255 in each
// channel.
quint32 channelsOf(qint32 colour, int &r, int &g, int &b)
{
    const quint32 c = quint32(colour);
    r = int(c & 0xFF);
    g = int((c & 0xFF00) >> 8);
    b = int((c & 0xFF0000) >> 16);
    return c;
}

} // namespace

qint32 translateMenuColor(qint32 colour)
{
    const quint32 c = quint32(colour);
    // The high byte picks the form. 0x80 looks the low 24 bits up as a system colour, 0 to 2 keep
    // the low 24 bits, and anything else fails.
    const quint32 kind = c >> 24;
    if (kind == 0x80) {
        const auto system = platform::systemColor(int(c & 0xFFFFFF));
        return system ? qint32(*system) : -1;
    }
    // Plain colours, and palette-relative forms against the default palette.
    if (kind <= 2)
        return qint32(c & 0xFFFFFF);
    return -1;
}

quint32 BlendColor(qint32 first, qint32 second, int weight)
{
    int r1, g1, b1, r2, g2, b2;
    channelsOf(translateMenuColor(first), r1, g1, b1);
    channelsOf(translateMenuColor(second), r2, g2, b2);
    const auto mix = [weight](int a, int b) {
        const qint32 pa = a * weight;
        const qint32 pb = b * (255 - weight);
        // The two quotients are added before a single rounding. Example: a 200, b 100, weight 80
        // gives 62.75 + 68.63 = 131.37, so 131.
        return roundEven(double(pa) / 255.0 + double(pb) / 255.0);
    };
    return quint32(mix(r1, r2)) | (quint32(mix(g1, g2)) << 8) | (quint32(mix(b1, b2)) << 16);
}

Hsl ConvertRgbToHsl(int red, int green, int blue)
{
    const float r = float(red) / 255.0f;
    const float g = float(green) / 255.0f;
    const float b = float(blue) / 255.0f;
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (mx + mn) / 2.0f;
    if (mx == mn)
        return hsl;
    const float d = mx - mn;
    hsl.saturation = hsl.lightness <= 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
    // With red largest, (g - b) / d runs from -1 to 1, so reds leaning towards blue get a negative
    // hue. Pure red gives lightness 0.5, saturation 1, hue 0.
    if (r == mx)
        hsl.hue = (g - b) / d;
    else if (g == mx)
        hsl.hue = 2.0f + (b - r) / d;
    else
        hsl.hue = 4.0f + (r - g) / d;
    return hsl;
}

quint32 ConvertHslToRgb(const Hsl &hsl)
{
    float r, g, b;
    const float l = hsl.lightness;
    const float s = hsl.saturation;
    const float h = hsl.hue;
    if (s == 0.0f) {
        r = g = b = l;
    } else {
        // The saturation formula is solved back for the smallest channel; the largest follows
        // because lightness is the midpoint of the two.
        const float mn = l <= 0.5f ? l * (1.0f - s) : l - s * (1.0f - l);
        const float mx = 2.0f * l - mn;
        const float d = mx - mn;
        // Example: hue 0.5, saturation 1, lightness 0.5 gives mn 0 and mx 1, so r 1, b 0, g 0.5,
        // which rounds to 128.
        if (h < 1.0f) {
            r = mx;
            if (h < 0.0f) {
                g = mn;
                b = mn - h * d;
            } else {
                b = mn;
                g = mn + h * d;
            }
        } else if (h >= 3.0f) {
            b = mx;
            if (h < 4.0f) {
                r = mn;
                g = mn - (h - 4.0f) * d;
            } else {
                g = mn;
                r = mn + (h - 4.0f) * d;
            }
        } else {
            g = mx;
            if (h < 2.0f) {
                b = mn;
                r = mn - (h - 2.0f) * d;
            } else {
                r = mn;
                b = mn + (h - 2.0f) * d;
            }
        }
    }
    const auto channel = [](float v) { return quint32(std::clamp(roundEven(double(v * 255.0f)), 0, 255)); };
    return channel(r) | (channel(g) << 8) | (channel(b) << 16);
}

int screenDepth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

MenuColorCache::MenuColorCache() : m_probe(&screenDepth) {}

MenuColorCache::MenuColorCache(DepthProbe probe) : m_probe(std::move(probe)) {}

quint32 MenuColorCache::AdjustLuminance(qint32 colour)
{
    const quint32 input = quint32(translateMenuColor(colour));
    // The cache is keyed on the translated value, so two OLE forms of one colour share a result.
    if (m_hasLast && input == m_lastInput)
        return m_lastResult;
    m_hasLast = true;
    m_lastInput = input;
    int r, g, b;
    channelsOf(qint32(input), r, g, b);
    Hsl hsl = ConvertRgbToHsl(r, g, b);
    // Example: lightness 0.5 becomes 0.6, and white at 1.0 becomes 0.8.
    if (hsl.lightness > 0.99f)
        hsl.lightness *= 0.8f;
    else
        hsl.lightness = std::min(hsl.lightness * 1.2f, 1.0f);
    m_lastResult = ConvertHslToRgb(hsl);
    return m_lastResult;
}

bool MenuColorCache::IsHighColorDisplay(bool force)
{
    if (force)
        m_tested = false;
    if (!m_tested) {
        // A reading of 0 leaves m_tested false, so the next call probes again and this one returns
        // the earlier answer, which is false at first. With force, a failed probe keeps the old
        // answer too.
        const int bits = m_probe ? m_probe() : 0;
        if (bits != 0) {
            m_tested = true;
            m_high = bits > 8;
        }
    }
    return m_high;
}

} // namespace controls
