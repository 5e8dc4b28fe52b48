// The preprocessor's view of a source: lines that are either a directive or a run of tokens.
// Blanks are tokens here, since the output keeps them. Each rule names its production, from
// productions.h; tools/packer/bison_output.h explains the notation.
//
// A reduction's first symbol stands for the whole, and the actions find any other symbol they
// read by the name it has here (tools/packer/grammar_source.h), as kDefineValue in
// `"_define" nameWord[kDefineName] tokenList[kDefineValue]`.

// Every conflict shifts: a blank goes to the name before it, and in a pattern whatever starts like
// a marker has to be one.
%expect 128

// The quoted spellings are what QueltPreLexClass::tokenName answers.

// Operators and punctuation
%token NullString "NullStr"  Newline "\n"          Arrow "->"            Dollar "$"
%token Greater ">"           GreaterEqual ">="     Less "<"              LessEqual "<="
%token Equal "="             EqualEqual "=="       Ampersand "&"         Comma ","
%token NotEqual "#"          Plus "+"              Increment "ICR"       Decrement "DCR"
%token Minus "-"             Slash "/"             Star "*"              Percent "%"
%token Power "^"             Or ".or."             And ".and."           Not ".not."
%token True ".t."            False ".f."           Dot "."               Ellipsis "..."
%token Bang "!"              OpenParen "("         CloseParen ")"        OpenBracket "["
%token CloseBracket "]"      OpenBrace "{"         CloseBrace "}"        Assign ":="
%token PlusAssign "+="       MinusAssign "-="      StarAssign "*="       SlashAssign "/="
%token Becomes "=>"          Colon ":"             Bar "|"               At "@"
%token Question "?"

// Blanks, continuations, names and numbers
%token Blanks "spc"                            ContinuationComment "IgnoreComment"
%token Continuation "IgnoreEol"                DoubledContinuation "IgnoreCommentEsp"
%token Semicolon ";"                           Identifier "identName"
%token FileName "fileName"                     Number "number"

// Directives
%token CommandDirective "_command"        XCommandDirective "_xcommand"
%token TranslateDirective "_translate"    XTranslateDirective "_xtranslate"
%token IncludeDirective "_include"        DefineDirective "_define"
%token ErrorDirective "_error"            IfdefDirective "_ifdef"
%token IfndefDirective "_ifndef"          ElseDirective "_else"
%token EndifDirective "_endif"            StdoutDirective "_stdout"
%token UndefDirective "_undef"

// Keywords
%token Announce "announce"        Begin "begin"              BeginSql "beginsql"
%token EndSql "endsql"            Alias "alias"              Sequence "sequence"
%token Break "break"              Recover "recover"          Using "using"
%token Try "try"                  Throw "throw"              Catch "catch"
%token EndTry "endtry"            Declare "declare"          Do "do"
%token With "with"                Case "case"                EndCase "endcase"
%token Otherwise "otherwise"      While "while"              Exit "exit"
%token Loop "loop"                End "end"                  EndDo "enddo"
%token Procedure "procedure"      FieldAlias "fieldAliasOp"  Field "field"
%token AliasEnd "aliasend"        Local "local"              Private "private"
%token Public "public"            Return "return"            Extern "extern"
%token In "in"                    For "for"                  To "to"
%token Next "next"                Step "step"                Function "function"
%token If "if"                    Iif "iif"                  Else "else"
%token ElseIf "elseif"            EndIf "endif"              Nil "nil"
%token Static "static"            Main "main_func"

// Embedded SQL and classes
%token SqlExp "sqlexp"                   SqlXFilial "sqlxfilial"
%token SqlOrder "sqlorder"               SqlTable "sqltable"
%token SqlTempTable "sqlTempTable"       SqlNotDel "sqlnotdel"
%token SqlNoParser "sqlnoparser"         ObjNewClass "_ObjNewClass"
%token ObjClassData "_ObjClassData"      ObjClassMethod "_ObjClassMethod"
%token ObjEndClass "_ObjEndClass"        Memvar "memvar"
%token Column "COLUMN"                   As "AS"
%token Numeric "NUMERIC"                 Date "DATE"
%token Logical "LOGICAL"

// What the lexer reads outside ordinary text
%token FunctionName "funcName"        SingleQuotedString "SQSTRING"  Escaped "ESPCH"
%token String "STRING"

%%

sourceText
    : sourceText sourceLine                                         { MoreSourceLines }
    | sourceLine                                                    { FirstSourceLine }
    ;

sourceLine
    : "\n"                                                          { EmptyLine }
    | directive "\n"[kLineEnd]                                      { DirectiveLine }
    | tokenList "\n"[kLineEnd]                                      { StatementLine }
    ;

tokenList
    : anyToken                                                      { FirstToken }
    | tokenList anyToken[kNextToken]                                { MoreTokens }
    ;

// ---- Directives

directive
    : "_include" includeName[kIncludeName]                          { Include }
    | "_command" matchPattern "=>" resultPattern                    { Command }
    | "_xcommand" matchPattern "=>" resultPattern                   { XCommand }
    | "_translate" matchPattern "=>" resultPattern                  { Translate }
    | "_xtranslate" matchPattern "=>" resultPattern                 { XTranslate }
    | "_define" nameWord[kDefineName] tokenList[kDefineValue]       { DefineWithValue }
    | "_define" nameWord[kDefineName]                               { DefineWithoutValue }
    | "_define" "funcName"[kDefineName] paramList[kParameters] ")"
          tokenList[kFunctionValue]                                 { DefineFunctionWithValue }
    | "_define" "funcName"[kDefineName] paramList[kParameters] ")"  { DefineFunctionWithoutValue }
    | "_undef" tokenList                                            { Undef }
    | "_error" tokenList                                            { ErrorWithText }
    | "_error"                                                      { ErrorWithoutText }
    | "_ifdef" nameWord[kConditionName]                             { Ifdef }
    | "_ifndef" nameWord[kConditionName]                            { Ifndef }
    | "_else"                                                       { ElseDirective }
    | "_endif"                                                      { EndifDirective }
    | "_stdout" tokenList                                           { StdoutWithText }
    | "_stdout"                                                     { StdoutWithoutText }
    ;

paramList
    : param                                                         { FirstParameter }
    | paramList "," param[kNextParameter]                           { MoreParameters }
    ;

param
    : nameWord                                                      { ParameterName }
    | "IgnoreEol"                                                   { ParameterContinuation }
    ;

nameWord
    : "spc" "identName"[kNameAfterBlank] "spc"                      { NameBetweenBlanks }
    | "identName" "spc"                                             { NameBeforeBlank }
    | "spc" "identName"[kNameAfterBlank]                            { NameAfterBlank }
    | "identName"                                                   { Name }
    | keyword "spc"                                                 { KeywordNameBeforeBlank }
    | "spc" keyword[kNameAfterBlank]                                { KeywordNameAfterBlank }
    | keyword                                                       { KeywordName }
    ;

includeName
    : "spc" quotedString[kNameAfterBlank] "spc"                     { QuotedNameBetweenBlanks }
    | quotedString "spc"                                            { QuotedNameBeforeBlank }
    | "spc" quotedString[kNameAfterBlank]                           { QuotedNameAfterBlank }
    | quotedString                                                  { QuotedName }
    ;

quotedString
    : "STRING"                                                      { DoubleQuoted }
    | "SQSTRING"                                                    { SingleQuoted }
    ;

// ---- The two sides of a #command or #translate

matchPattern
    : matchItem                                                     { FirstMatchItem }
    | matchPattern matchItem                                        { MoreMatchItems }
    ;

matchItem
    : matchMarkerDef                                                { MatchItemMarker }
    | anyToken                                                      { MatchItemToken }
    ;

matchMarkerDef
    : "<" nameWord[kMarkerName] "," "..." ">"                       { ListMatch }
    | "<" nameWord[kMarkerName] ":" wordList[kRestrictedWords] ">"  { RestrictedMatch }
    | "<" nameWord[kMarkerName] ":" wordList[kRestrictedWords] "spc" ">"
                                                                    { RestrictedMatchWithBlank }
    | "<" "*" nameWord[kSignedMarkerName] "*" ">"                   { WildMatch }
    | "<" nameWord[kMarkerName] ">"                                 { RegularMatch }
    | "<" "(" nameWord[kSignedMarkerName] ")" ">"                   { ExtendedMatch }
    ;

wordList
    : wordItem                                                      { FirstWord }
    | wordList wordItem[kNextWord]                                  { FurtherWord }
    | wordList "," wordItem[kNextEntry]                             { FurtherEntry }
    ;

wordItem
    : nameWord                                                      { WordName }
    | "&"                                                           { WordMacro }
    | "IgnoreEol"                                                   { WordContinuation }
    ;

// A result may end in a directive of its own.
resultPattern
    : resultBody                                                    { Result }
    | resultBody directive                                          { ResultWithDirective }
    | %empty                                                        { EmptyResult }
    ;

resultBody
    : resultItem                                                    { FirstResultItem }
    | resultBody resultItem                                         { MoreResultItems }
    ;

resultItem
    : resultMarkerDef                                               { ResultItemMarker }
    | anyToken                                                      { ResultItemToken }
    ;

resultMarkerDef
    : "<" "{" nameWord[kSignedMarkerName] "}" ">"                   { Blockify }
    | "#" "<" nameWord[kSignedMarkerName] ">"                       { DumbStringify }
    | "<" includeName[kMarkerName] ">"                              { NormalStringify }
    | "<" "." nameWord[kSignedMarkerName] "." ">"                   { Logify }
    | "<" nameWord[kMarkerName] ">"                                 { RegularResult }
    | "<" "(" nameWord[kSignedMarkerName] ")" ">"                   { SmartStringify }
    ;

// ---- The tokens of a statement. The production that takes a token becomes its type.

anyToken
    : "NullStr"                                                     { NullString }
    | "->"                                                          { Arrow }
    | "$"                                                           { Dollar }
    | ">"                                                           { Greater }
    | ">="                                                          { GreaterEqual }
    | "<"                                                           { Less }
    | "<="                                                          { LessEqual }
    | "."                                                           { Dot }
    | "=="                                                          { EqualEqual }
    | "&"                                                           { Ampersand }
    | ","                                                           { Comma }
    | "#"                                                           { NotEqual }
    | "+"                                                           { Plus }
    | "ICR"                                                         { Increment }
    | "DCR"                                                         { Decrement }
    | "-"                                                           { Minus }
    | "/"                                                           { Slash }
    | "*"                                                           { Star }
    | "%"                                                           { Percent }
    | "^"                                                           { Power }
    | ".or."                                                        { Or }
    | ".and."                                                       { And }
    | ".not."                                                       { Not }
    | ".t."                                                         { True }
    | ".f."                                                         { False }
    | "!"                                                           { Bang }
    | "("                                                           { OpenParen }
    | ")"                                                           { CloseParen }
    | "["                                                           { OpenBracket }
    | "]"                                                           { CloseBracket }
    | "{"                                                           { OpenBrace }
    | "}"                                                           { CloseBrace }
    | "="                                                           { Equal }
    | "+="                                                          { PlusAssign }
    | "-="                                                          { MinusAssign }
    | "*="                                                          { StarAssign }
    | "/="                                                          { SlashAssign }
    | ":="                                                          { Assign }
    | ":"                                                           { Colon }
    | "|"                                                           { Bar }
    | "@"                                                           { At }
    | ";"                                                           { Semicolon }
    | "number"                                                      { Number }
    | "identName"                                                   { Identifier }
    | "STRING"                                                      { String }
    | "?"                                                           { Question }
    | "ESPCH"                                                       { Escaped }
    | "spc"                                                         { Blanks }
    | "IgnoreEol"                                                   { Continuation }
    | "IgnoreComment"                                               { ContinuationComment }
    | "SQSTRING"                                                    { SingleQuotedString }
    | "fileName"                                                    { FileName }
    | keyword                                                       { Keyword }
    | "memvar"                                                      { Memvar }
    | "sqlexp"                                                      { SqlExp }
    | "sqlxfilial"                                                  { SqlXFilial }
    | "sqltable"                                                    { SqlTable }
    | "sqlTempTable"                                                { SqlTempTable }
    | "sqlnotdel"                                                   { SqlNotDel }
    | "sqlorder"                                                    { SqlOrder }
    | "sqlnoparser"                                                 { SqlNoParser }
    | "beginsql" "spc" "alias" "spc" sqlAlias[kBlockAlias] optBlank "\n"
          sqlLines optBlank "endsql"[kBlockEnd] optBlank "\n"       { SqlBlock }
    ;

keyword
    : "announce"                                                    { Announce }
    | "try"                                                         { Try }
    | "endtry"                                                      { EndTry }
    | "catch"                                                       { Catch }
    | "throw"                                                       { Throw }
    | "begin"                                                       { Begin }
    | "sequence"                                                    { Sequence }
    | "break"                                                       { Break }
    | "recover"                                                     { Recover }
    | "using"                                                       { Using }
    | "declare"                                                     { Declare }
    | "do"                                                          { Do }
    | "with"                                                        { With }
    | "case"                                                        { Case }
    | "endcase"                                                     { EndCase }
    | "otherwise"                                                   { Otherwise }
    | "while"                                                       { While }
    | "exit"                                                        { Exit }
    | "loop"                                                        { Loop }
    | "end"                                                         { End }
    | "enddo"                                                       { EndDo }
    | "procedure"                                                   { Procedure }
    | "fieldAliasOp"                                                { FieldAlias }
    | "field"                                                       { Field }
    | "aliasend"                                                    { AliasEnd }
    | "local"                                                       { Local }
    | "private"                                                     { Private }
    | "public"                                                      { Public }
    | "return"                                                      { Return }
    | "extern"                                                      { Extern }
    | "in"                                                          { In }
    | "for"                                                         { For }
    | "to"                                                          { To }
    | "next"                                                        { Next }
    | "step"                                                        { Step }
    | "function"                                                    { Function }
    | "if"                                                          { If }
    | "iif"                                                         { Iif }
    | "else"                                                        { Else }
    | "elseif"                                                      { ElseIf }
    | "endif"                                                       { EndIf }
    | "nil"                                                         { Nil }
    | "static"                                                      { Static }
    | "main_func"                                                   { Main }
    | "_ObjNewClass"                                                { ObjNewClass }
    | "_ObjClassData"                                               { ObjClassData }
    | "_ObjClassMethod"                                             { ObjClassMethod }
    | "_ObjEndClass"                                                { ObjEndClass }
    | "alias"                                                       { Alias }
    | "COLUMN"                                                      { Column }
    | "DATE"                                                        { Date }
    | "NUMERIC"                                                     { Numeric }
    | "LOGICAL"                                                     { Logical }
    | "AS"                                                          { As }
    ;

// ---- Between BEGINSQL and ENDSQL

sqlAlias
    : "identName"                                                   { SqlAliasName }
    | quotedString                                                  { SqlAliasString }
    ;

sqlLines
    : sqlLines sqlLine                                              { MoreSqlLines }
    | sqlLine                                                       { FirstSqlLine }
    ;

sqlLine
    : sourceLine                                                    { SqlTextLine }
    | "spc" "COLUMN" "spc" columnList[kLineColumns] optBlank "\n"   { SqlColumnLine }
    ;

columnList
    : columnDef                                                     { FirstColumn }
    | columnList optBlank "," optBlank columnDef[kNextColumn]       { MoreColumns }
    ;

columnDef
    : "identName" "spc" "AS" "spc" "NUMERIC" optBlank "(" optBlank
          sizeValue[kNumericSize] optBlank "," optBlank sizeValue[kNumericDecimals]
          optBlank ")" optBlank                                     { NumericColumn }
    | "identName" "spc" "AS" "spc" "DATE" optBlank                  { DateColumn }
    | "identName" "spc" "AS" "spc" "LOGICAL" optBlank               { LogicalColumn }
    ;

sizeValue
    : "number"                                                      { SizeNumber }
    | "identName"                                                   { SizeName }
    ;

optBlank
    : "spc"                                                         { OptionalBlank }
    | %empty                                                        { NoBlank }
    ;
