// The notes in a recording of the sound server's monitor (raw 16-bit stereo at 44.1 kHz, as
// parec writes it): the frame where each note begins, one a line. A note begins at the first frame
// louder than the threshold after at least `gap` frames quieter than it.
// Usage: bench_note_onsets <file.raw> [threshold, default 16] [gap frames, default 13230]
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    if (!in)
        return 1;
    const int threshold = argc > 2 ? std::atoi(argv[2]) : 16;
    const long gap = argc > 3 ? std::atol(argv[3]) : 13230;
    std::int16_t frame[2];
    long quiet = gap, at = 0;
    for (; std::fread(frame, sizeof frame, 1, in) == 1; ++at) {
        if (std::abs(frame[0]) > threshold || std::abs(frame[1]) > threshold) {
            if (quiet >= gap)
                std::printf("%ld\n", at);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    std::fclose(in);
    return 0;
}
