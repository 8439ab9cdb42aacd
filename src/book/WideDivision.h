#pragma once

// n / d rounded once, half away from zero; d is never zero and may be negative. Every
// figure worked out exactly in 128 bits (a share, a percent, a price, a tax) ends in this
// one division, so all of them round alike.
inline __int128 divideRounded(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    const __int128 r = n % d;
    if ((r < 0 ? -r : r) * 2 >= d) q += n < 0 ? -1 : 1;
    return q;
}
