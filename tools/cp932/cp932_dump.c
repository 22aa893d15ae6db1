/* Dumps how the system converts code page 932, for cp932_tables.py.
 * Build with MinGW and run under Windows or Wine:
 *   x86_64-w64-mingw32-gcc -O2 -o cp932_dump.exe cp932_dump.c
 *   wine cp932_dump.exe > cp932.dump
 * Output, one line each, all numbers in hex:
 *   L <byte>                       a lead byte
 *   D <bytes> : <units>            bytes decoded (every single byte, every lead/trail pair,
 *                                  every lead byte followed by "A")
 *   E <unit> : <bytes> <default>   one UTF-16 unit encoded; default is 1 when the default
 *                                  character was used
 */
#include <stdio.h>
#include <windows.h>

static void decode(const unsigned char* bytes, int n) {
    WCHAR out[8];
    int got = MultiByteToWideChar(932, 0, (LPCCH)bytes, n, out, 8);
    printf("D");
    for (int i = 0; i < n; ++i)
        printf(" %02X", bytes[i]);
    printf(" :");
    for (int i = 0; i < got; ++i)
        printf(" %04X", out[i]);
    printf("\n");
}

int main(void) {
    unsigned char b[3];
    for (int lead = 0; lead < 256; ++lead)
        if (IsDBCSLeadByteEx(932, (BYTE)lead))
            printf("L %02X\n", lead);
    for (int x = 0; x < 256; ++x) {
        b[0] = (unsigned char)x;
        decode(b, 1);
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsDBCSLeadByteEx(932, (BYTE)lead))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            b[0] = (unsigned char)lead;
            b[1] = (unsigned char)trail;
            decode(b, 2);
        }
        b[0] = (unsigned char)lead;
        b[1] = 'A';
        b[2] = 'A';
        decode(b, 3);
    }
    for (int u = 0; u < 0x10000; ++u) {
        WCHAR w = (WCHAR)u;
        char out[8];
        BOOL usedDefault = FALSE;
        int got = WideCharToMultiByte(932, 0, &w, 1, out, sizeof out, NULL, &usedDefault);
        printf("E %04X :", u);
        for (int i = 0; i < got; ++i)
            printf(" %02X", (unsigned char)out[i]);
        printf(" %d\n", usedDefault ? 1 : 0);
    }
    /* A surrogate pair, and a lone surrogate before an ASCII letter. */
    {
        WCHAR pair[2] = {0xD83D, 0xDE00}, lone[2] = {0xD800, 'A'};
        char out[8];
        int got = WideCharToMultiByte(932, 0, pair, 2, out, sizeof out, NULL, NULL);
        printf("P D83D DE00 :");
        for (int i = 0; i < got; ++i)
            printf(" %02X", (unsigned char)out[i]);
        printf("\n");
        got = WideCharToMultiByte(932, 0, lone, 2, out, sizeof out, NULL, NULL);
        printf("P D800 0041 :");
        for (int i = 0; i < got; ++i)
            printf(" %02X", (unsigned char)out[i]);
        printf("\n");
    }
    return 0;
}
