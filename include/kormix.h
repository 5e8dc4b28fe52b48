/* kormix: the source preprocessor of the QUELT language and its dialect WUBO.
 *
 * The library exports three functions. Two are declared here; the third, Java_Zorvi_prebuild, is
 * this method of a Java class named Zorvi in the default package:
 *
 *     public static native int prebuild(String[] words);
 *
 * It does what executeZorviDll does, with words[0] standing for the program's name.
 *
 * A call runs on the caller's thread, prints its diagnostics to standard output and lets no
 * exception escape. Calls share process-wide settings: make only one at a time.
 */

#ifndef KORMIX_H
#define KORMIX_H

#if defined(__GNUC__)
#define KORMIX_API __attribute__((visibility("default")))
#else
#define KORMIX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KORMIX_OK = 0,
    KORMIX_ERRORS = 1,

    /* executeZorviMem only */
    KORMIX_OUTPUT_TOO_LONG = -1,
    KORMIX_NO_SOURCE = -2,

    /* the command-line tool only */
    KORMIX_NO_OUTPUT_FILE = -1,
    KORMIX_BAD_COMMAND_LINE = 14,
    KORMIX_NO_ERROR_FILE = 15
};

/* Preprocesses a source text held in memory. No file is written.
 *
 * fileName     names the source in diagnostics and #line markers; it is not opened. A name ending
 *              in ".wubo" selects WUBO. NULL means "mem.wubo".
 * source       the text, of at most 16,777,212 bytes. Its output, counted with the line ends and
 *              empty lines that it loses at its end, must stay below 16 MiB (16,777,216 bytes).
 * includeDirs  directories separated by ';', or NULL. Headers are looked for in the working
 *              directory and then in these. The standard header "std.ch" is included first; a
 *              WUBO source may do without it.
 * outBuf       outLen bytes for the output and its NUL, or NULL.
 * outSize      receives the output's length without the NUL, 0 after errors. May be NULL.
 * errBuf       errLen bytes for the error text, which is cut to fit and ends with a NUL; or NULL.
 *
 * Returns
 *   KORMIX_OK               the output is in outBuf;
 *   KORMIX_ERRORS           the reason is in errBuf;
 *   KORMIX_OUTPUT_TOO_LONG  call again with at least *outSize + 1 bytes;
 *   KORMIX_NO_SOURCE        source is NULL.
 */
KORMIX_API int executeZorviMem(const char* fileName, const char* source, const char* includeDirs,
                               char* outBuf, int outLen, int* outSize, char* errBuf, int errLen);

/* Runs the command-line tool on the first wordCount words of commandLine. Blanks separate words,
 * except between double quotes. There is no program name.
 *
 *   @Etext @Dtext   both required; any text will do
 *   @Ffile          a source, which may be quoted; repeat it for more
 *   @Lfile          a file of source names separated by ';'
 *   @Odir           where the results go; by default beside each source. Where it cannot be
 *                   written, each source fails (KORMIX_ERRORS) and no error file is written.
 *   @Iid            keeps apart the temporary files of runs that share a directory; by default 0
 *   -Idirs          include directories separated by ';', which may be quoted
 *   /Idirs          the same, searched after those of the INCLUDE variable and before -I
 *   /Dname[=value]  a predefined name
 *   /Ufile          a standard header other than std.ch
 *   /DHTTPSEND      pages send their response as they build it
 *   /ZJB_DEBUGINFO  the code of pages gets #line markers
 *   -T              trace the run and keep the temporary copy of the source
 *   -v              alone: print the version
 *
 * A source NAME.KIND gives NAME.ppx_KIND and an empty NAME.erx_KIND; one that fails gives only
 * NAME.erx_KIND, with the reason. The kinds are prg, djw, djx, wubo, zjf, zjg, ppx and ppp, the
 * pages zjb and zcd, and p, w and py, which first go through the program abl2quelt.so beside the
 * host's executable. Other files are passed over.
 *
 * Returns
 *   KORMIX_OK                no source failed;
 *   KORMIX_ERRORS            at least one did;
 *   KORMIX_BAD_COMMAND_LINE  @E, @D or the sources are missing;
 *   KORMIX_NO_OUTPUT_FILE,
 *   KORMIX_NO_ERROR_FILE     that file could not be created, and the run stopped there.
 */
KORMIX_API int executeZorviDll(int wordCount, const char* commandLine);

#ifdef __cplusplus
}
#endif

#endif
