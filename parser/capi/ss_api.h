/* The parser runtime for code that cannot use classes.
 *
 * Every object is an SSHandle and carries a four-letter tag. A handle with the wrong tag, or a null
 * one, goes to the invalid-handle handler, and ends the process when none is set.
 *
 * No exception leaves a function. A creator returns null and stores an exception handle in `error`,
 * which may be null. A lexer or parser keeps the exception until it is taken or cleared. An int
 * that tells of success is 0, or 1 for a failure; a getter fails with 0 or null.
 *
 * Lexemes and elements are counted. A new one has the count 0, and whoever keeps it retains it.
 */

#pragma once

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SSCorrelator* SSHandle;

enum { SS_BYTES = 0, SS_UTF16 = 1, SS_TEXT = 2 }; /* consumer types */
#define SS_WHOLE_FILE 0xFFFFFFFFU                 /* as a buffer length */

typedef void (*SSInvalidHandleHandler)(SSHandle handle, const char* expectedTag, void* userData,
                                       SSHandle handleAgain);
/* Returns the number of bytes it put in `buffer`; 0 at the end. */
typedef uint32_t (*SSReadHandler)(SSHandle consumer, char* buffer, uint32_t size, void* userData);
/* Returns 0 to discard the lexeme. */
typedef int (*SSTokenHandler)(SSHandle lexer, SSHandle lexeme, void* userData);
/* Returns a lexeme; null at the end. */
typedef SSHandle (*SSLexemeHandler)(SSHandle parser, void* userData);
/* These two return an element; null stops the parse. */
typedef SSHandle (*SSShiftHandler)(SSHandle parser, SSHandle lexeme, void* userData);
typedef SSHandle (*SSReduceHandler)(SSHandle parser, uint32_t production, uint32_t popCount,
                                    void* userData);
/* Returns 0 to go on. The lexeme is null at the end of the input. */
typedef int (*SSErrorHandler)(SSHandle parser, SSHandle lexeme, uint32_t state, void* userData);

void ssSetInvalidHandleHandler(SSInvalidHandleHandler handler, void* userData);

/* ---- Exceptions, "SSEX" */

const char* ssExceptionMessage(SSHandle exception);
int32_t ssExceptionCode(SSHandle exception);
void ssExceptionDelete(SSHandle exception);

/* ---- Lexemes, "SSLM". Each has a zeroed area of `userSize` bytes for the caller. */

SSHandle ssLexemeCreate(const char* text, uint32_t length, uint32_t userSize, SSHandle* error);
void ssLexemeRetain(SSHandle lexeme);
int ssLexemeRelease(SSHandle lexeme); /* fails at count 0 */
void ssLexemeDelete(SSHandle lexeme);
int ssLexemeGetNarrow(SSHandle lexeme);
void ssLexemeSetNarrow(SSHandle lexeme, int narrow);
uint32_t ssLexemeGetLine(SSHandle lexeme);
void ssLexemeSetLine(SSHandle lexeme, uint32_t line);
uint32_t ssLexemeGetToken(SSHandle lexeme); /* as the parser sees it */
void ssLexemeSetToken(SSHandle lexeme, uint32_t token);
uint32_t ssLexemeGetColumn(SSHandle lexeme);
void ssLexemeSetColumn(SSHandle lexeme, uint32_t column);
uint32_t ssLexemeGetLength(SSHandle lexeme);
void ssLexemeSetLength(SSHandle lexeme, uint32_t length);
char* ssLexemeGetText(SSHandle lexeme);
void ssLexemeSetText(SSHandle lexeme, char* text); /* stays the caller's */
uint32_t ssLexemeGetUserSize(SSHandle lexeme);
void* ssLexemeGetUserData(SSHandle lexeme);

/* ---- Consumers, "SSCO". A read handler supplies what follows the first filling. */

SSHandle ssConsumerCreateFromData(const char* data, uint32_t length, uint32_t type,
                                  uint32_t increment, SSHandle* error);
SSHandle ssConsumerCreateFromFile(const char* path, uint32_t bufferLength, uint32_t increment,
                                  uint32_t type, SSHandle* error);
void ssConsumerDelete(SSHandle consumer);
void ssConsumerSetReadHandler(SSHandle consumer, SSReadHandler handler, void* userData);
FILE* ssConsumerGetFile(SSHandle consumer);
void ssConsumerCloseFile(SSHandle consumer);

/* ---- Lexer tables, "SSLT", and lexers, "SSLX". A lexer owns neither table nor consumer, and
 * skips unmatched text unless its invalid-token handler keeps it. */

SSHandle ssLexTableCreate(const char* path, SSHandle* error);
void ssLexTableDelete(SSHandle table);

SSHandle ssLexCreate(SSHandle table, SSHandle consumer, SSHandle* error);
void ssLexDelete(SSHandle lexer);
SSHandle ssLexNextLexeme(SSHandle lexer); /* null at the end, or after an error */
int ssLexReset(SSHandle lexer);
int ssLexPushList(SSHandle lexer, uint32_t list);
int ssLexSwitchList(SSHandle lexer, uint32_t list);
int ssLexPopList(SSHandle lexer);
int ssLexIsList(SSHandle lexer, uint32_t list); /* 1 for yes */
void ssLexSetUserSize(SSHandle lexer, uint32_t size);
void ssLexSetInvalidHandler(SSHandle lexer, SSTokenHandler handler, void* userData);
void ssLexSetAcceptHandler(SSHandle lexer, SSTokenHandler handler, void* userData);
void ssLexClearError(SSHandle lexer);
SSHandle ssLexTakeError(SSHandle lexer); /* for ssExceptionDelete; null when there is none */

/* ---- Stack elements, "SSSE" */

SSHandle ssElementCreate(uint32_t userSize, SSHandle* error);
void ssElementRetain(SSHandle element);
int ssElementRelease(SSHandle element); /* fails at count 0 */
void ssElementDelete(SSHandle element);
void* ssElementUserData(SSHandle element);
uint32_t ssElementGetState(SSHandle element);
void ssElementSetState(SSHandle element, uint32_t state);
SSHandle ssElementGetLexeme(SSHandle element); /* null for the error token too */
int ssElementSetLexeme(SSHandle element, SSHandle lexeme);

/* ---- Parser tables, "SSYT", and parsers, "SSYC". A parser owns neither lexer nor table. */

SSHandle ssYaccTableCreate(const char* path, SSHandle* error);
void ssYaccTableDelete(SSHandle table);

SSHandle ssYaccCreate(SSHandle lexer, SSHandle table, SSReduceHandler reduce, void* userData,
                      uint32_t elementUserSize, SSHandle* error);
void ssYaccDelete(SSHandle parser);
void ssYaccSetLexemeHandler(SSHandle parser, SSLexemeHandler handler, void* userData);
void ssYaccSetShiftHandler(SSHandle parser, SSShiftHandler handler, void* userData);
void ssYaccSetErrorHandler(SSHandle parser, SSErrorHandler handler, void* userData);
int ssYaccParse(SSHandle parser);
int ssYaccReset(SSHandle parser);
void ssYaccAbort(SSHandle parser);
/* These three give 1 for a bad handle. */
int ssYaccGetAbort(SSHandle parser);
int ssYaccGetErrorFlag(SSHandle parser);
uint32_t ssYaccGetShiftCount(SSHandle parser);
void ssYaccClearError(SSHandle parser);
SSHandle ssYaccTakeError(SSHandle parser);
SSHandle ssYaccStackElement(SSHandle parser, uint32_t depth);
SSHandle ssYaccElementFromProduction(SSHandle parser, uint32_t index);
uint32_t* ssYaccValidTokens(SSHandle parser, uint32_t state, uint32_t* count); /* ssFreeArray */
void ssFreeArray(uint32_t* array);
int ssYaccRecover(SSHandle parser); /* with the error token, for an error handler */
int ssYaccPush(SSHandle parser, SSHandle element);
int ssYaccPop(SSHandle parser, uint32_t count);

#ifdef __cplusplus
}
#endif
