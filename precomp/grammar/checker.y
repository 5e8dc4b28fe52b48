// The whole language, for the checker that finds where an expression ends: it parses a text and
// notes the token at which that fails. Nothing acts on a reduction, so the productions have numbers
// but no names. tools/packer/bison_output.h explains the notation.

// Every conflict shifts, which makes each expression as long as it can be. No tree is built, so
// operators need no precedence.
%expect 94

// The quoted spellings are what ALexClass::tokenName answers.

// Operators and punctuation
%token NullString "NullStr"  EndOfLine "Eol"       Arrow "AliasOp"       Dollar "InStr"
%token Greater ">"           GreaterEqual ">="     Less "<"              LessEqual "<="
%token Equal "="             EqualEqual "=="       Comma ","             NotEqual "#"
%token Plus "+"              Increment "ICR"       Decrement "DCR"       Minus "-"
%token Slash "/"             Star "*"              Percent "%"           Power "**"
%token Or ".or."             And ".and."           Not ".not."           True ".t."
%token False ".f."           Bang "!"              OpenParen "("         CloseParen ")"
%token OpenBracket "["       CloseBracket "]"      OpenBrace "{"         CloseBrace "}"
%token Assign ":="           PlusAssign "+="       MinusAssign "-="      StarAssign "*="
%token SlashAssign "/="      Dot "."               Bar "|"               At "@"

// Names, numbers and macros
%token Member "objPart"                       Number "number"
%token Fraction "fract"                       Identifier "identName"
%token Macro "macroName"                      MacroWithDot "macroNamePoint"
%token MacroWithSuffix "macroNamePointIdent"  MacroCall "macroFunct"
%token Memvar "memvar"

// Keywords
%token Announce "announce"        Begin "begin"              Sequence "sequence"
%token Break "break"              Recover "recover"          Using "using"
%token Declare "declare"          Do "do"                    With "with"
%token Case "case"                EndCase "endcase"          Otherwise "otherwise"
%token While "while"              Exit "exit"                Loop "loop"
%token End "end"                  EndDo "enddo"              Procedure "procedure"
%token FieldAlias "fieldAliasOp"  Field "field"              AliasEnd "aliasend"
%token Local "local"              Private "private"          Public "public"
%token Return "return"            Extern "extern"            In "in"
%token For "for"                  To "to"                    Next "next"
%token Step "step"                Main "__main"              Function "function"
%token Parameters "parameters"    Static "static"            If "if"
%token Iif "iif"                  Else "else"                ElseIf "elseif"
%token EndIf "endif"

// Built-in functions
%token Val "val"                    Nil "nil"                    Month "month"
%token CMonth "cmonth"              FCount "fcount"              LastRec "lastrec"
%token AllTrim "trim"               RTrim "rtrim"                LTrim "ltrim"
%token Transform "transform"        FieldName "fieldname"        PCount "pcount"
%token Seconds "seconds"            Deleted "deleted"            Select "select"
%token FLock "flock"                RLock "rlock"                RecCount "reccount"
%token RecNo "recno"                DevPos "devpos"              SetPos "setpos"
%token Upper "upper"                Lower "lower"                Len "len"
%token Found "found"                Space "space"                Replicate "replicate"
%token ValType "valtype"            Empty "empty"                Inkey "inkey"
%token Round "round"                SubStr "substr"              StrZero "strzero"
%token DbSelectArea "dbselectarea"

// Exceptions, classes and the rest
%token Try "try"                         Throw "throw"
%token Catch "catch"                     As "as"
%token LineDirective "line"              ObjNewClass "_ObjNewClass"
%token ObjClassData "_ObjClassData"      ObjClassMethod "_ObjClassMethod"
%token ObjEndClass "_ObjEndClass"        Super "_Super"
%token StkVarDef "_StkVarDef"            Hidden "HIDDEN"
%token ReadOnly "READONLY"               String "STRING"

%%

checkStart
    : program                                                                           { 1 }
    ;

program
    : statementList                                                                     { 2 }
    ;

statementList
    : statement                                                                         { 3 }
    | statementList statement                                                           { 4 }
    ;

optStatements
    : statementList                                                                     { 38 }
    | %empty                                                                            { 39 }
    ;

statement
    : "line" "number" "STRING" "Eol"                                                    { 5 }
    | "Eol"                                                                             { 40 }
    | funcPrefix "function" nameRef optParams "Eol" classQualifier                      { 41 }
    | funcPrefix "procedure" nameRef optParams "Eol" classQualifier                     { 42 }
    | "parameters" paramNames "Eol"                                                     { 52 }
    | "declare" declList "Eol"                                                          { 57 }
    | "local" declList "Eol"                                                            { 58 }
    | "private" declList "Eol"                                                          { 59 }
    | "public" declList "Eol"                                                           { 60 }
    | "static" declList "Eol"                                                           { 61 }
    | value "Eol"                                                                       { 77 }
    | primary "=" value "Eol"                                                           { 80 }
    | "return" "Eol"                                                                    { 189 }
    | "return" value "Eol"                                                              { 190 }
    | "while" value "Eol" optStatements whileEnd                                        { 200 }
    | "exit" "Eol"                                                                      { 203 }
    | "loop" "Eol"                                                                      { 204 }
    | "for" forInit "to" value optStep "Eol" optStatements forEnd                       { 205 }
    | "if" value "Eol" optStatements optElseIfs optElse ifEnd                           { 212 }
    | "do" "case" "Eol" caseList optOtherwise caseEnd                                   { 222 }
    | "begin" "sequence" "Eol" optStatements optRecover sequenceEnd                     { 237 }
    | "try" "Eol" optStatements "catch" nameRef "as" nameRef "Eol" optStatements "end"  { 243 }
    | "throw" value "Eol"                                                               { 244 }
    | "break" "Eol"                                                                     { 245 }
    | "_ObjNewClass" "(" nameRef "," optParentClass ")" "Eol"                           { 247 }
    | "_ObjClassData" "(" nameRef "," optDataType "," optScope "," optInit ")" "Eol"    { 250 }
    | "_ObjClassMethod" "(" nameRef "," optParams "," optMethodName ")" "Eol"           { 251 }
    | "_ObjEndClass" "(" ")" "Eol"                                                      { 252 }
    | "_StkVarDef" "(" nameRef ")" "Eol"                                                { 262 }
    | "_StkVarDef" "(" expression ")" "Eol"                                             { 263 }
    ;

// ---- Functions and declarations

funcPrefix
    : "static"                                                                          { 46 }
    | "__main"                                                                          { 47 }
    | %empty                                                                            { 48 }
    ;

classQualifier
    : "objPart" "(" argList ")" "Eol"                                                   { 43 }
    | "objPart" "(" ")" "Eol"                                                           { 44 }
    | %empty                                                                            { 45 }
    ;

optParams
    : "(" paramNames ")"                                                                { 49 }
    | "(" ")"                                                                           { 50 }
    | %empty                                                                            { 51 }
    ;

paramNames
    : paramName                                                                         { 53 }
    | paramNames "," paramName                                                          { 54 }
    ;

paramName
    : nameRef                                                                           { 55 }
    | %empty                                                                            { 56 }
    ;

declList
    : declItem                                                                          { 62 }
    | declList "," declItem                                                             { 63 }
    ;

declItem
    : assignment                                                                        { 64 }
    | arrayElement                                                                      { 65 }
    | nameRef                                                                           { 66 }
    | memvarRef                                                                         { 67 }
    ;

// ---- Control structures

whileEnd
    : "end" "Eol"                                                                       { 201 }
    | "enddo" "Eol"                                                                     { 202 }
    ;

forInit
    : nameRef "=" value                                                                 { 206 }
    | nameRef ":=" value                                                                { 207 }
    ;

optStep
    : %empty                                                                            { 208 }
    | "step" value                                                                      { 209 }
    ;

forEnd
    : "next" "Eol"                                                                      { 210 }
    | "end" "Eol"                                                                       { 211 }
    ;

optElseIfs
    : %empty                                                                            { 213 }
    | elseIfs                                                                           { 214 }
    ;

elseIfs
    : elseIf                                                                            { 215 }
    | elseIfs elseIf                                                                    { 216 }
    ;

elseIf
    : "elseif" value "Eol" optStatements                                                { 217 }
    ;

optElse
    : %empty                                                                            { 218 }
    | "else" "Eol" optStatements                                                        { 219 }
    ;

ifEnd
    : "end" "Eol"                                                                       { 220 }
    | "endif" "Eol"                                                                     { 221 }
    ;

caseList
    : caseItem                                                                          { 225 }
    | caseList caseItem                                                                 { 226 }
    ;

caseItem
    : "case" value "Eol" optStatements                                                  { 223 }
    | "Eol"                                                                             { 224 }
    ;

optOtherwise
    : "otherwise" "Eol" optStatements                                                   { 227 }
    | %empty                                                                            { 228 }
    ;

caseEnd
    : "end" "Eol"                                                                       { 229 }
    | "endcase" "Eol"                                                                   { 230 }
    | "end" "case" "Eol"                                                                { 231 }
    ;

optRecover
    : %empty                                                                            { 238 }
    | "recover" "using" nameRef "Eol" optStatements                                     { 239 }
    | "recover" "Eol" optStatements                                                     { 240 }
    ;

sequenceEnd
    : "end" "Eol"                                                                       { 241 }
    | "end" "sequence" "Eol"                                                            { 242 }
    ;

// ---- Classes

optParentClass
    : %empty                                                                            { 248 }
    | nameRef                                                                           { 249 }
    ;

optDataType
    : %empty                                                                            { 253 }
    | nameRef                                                                           { 254 }
    ;

optScope
    : %empty                                                                            { 255 }
    | "HIDDEN"                                                                          { 256 }
    | "READONLY"                                                                        { 257 }
    ;

optInit
    : %empty                                                                            { 258 }
    | operand                                                                           { 259 }
    ;

optMethodName
    : %empty                                                                            { 260 }
    | nameRef                                                                           { 261 }
    ;

// ---- Expressions

value
    : expression                                                                        { 78 }
    | assignment                                                                        { 79 }
    ;

optValue
    : value                                                                             { 183 }
    | %empty                                                                            { 184 }
    ;

assignment
    : assignTargets expression                                                          { 68 }
    ;

assignTargets
    : assignPrefix                                                                      { 74 }
    | assignTargets assignPrefix                                                        { 75 }
    ;

assignPrefix
    : assignTarget ":="                                                                 { 69 }
    | assignTarget "+="                                                                 { 70 }
    | assignTarget "-="                                                                 { 71 }
    | assignTarget "*="                                                                 { 72 }
    | assignTarget "/="                                                                 { 73 }
    ;

assignTarget
    : operand                                                                           { 76 }
    ;

expression
    : expression ".or." expression                                                      { 99 }
    | expression ".and." expression                                                     { 100 }
    | relExpr                                                                           { 101 }
    ;

relExpr
    : relExpr relOp relExpr                                                             { 102 }
    | notOp relExpr                                                                     { 103 }
    | term                                                                              { 112 }
    | sign term                                                                         { 113 }
    | relExpr addOp term                                                                { 114 }
    ;

term
    : operand                                                                           { 119 }
    | term mulOp operand                                                                { 120 }
    | term mulOp sign operand                                                           { 121 }
    ;

relOp
    : "="                                                                               { 104 }
    | "=="                                                                              { 105 }
    | "#"                                                                               { 106 }
    | "<"                                                                               { 107 }
    | "<="                                                                              { 108 }
    | ">"                                                                               { 109 }
    | ">="                                                                              { 110 }
    | "InStr"                                                                           { 111 }
    ;

notOp
    : ".not."                                                                           { 194 }
    | "!"                                                                               { 195 }
    ;

addOp
    : "+"                                                                               { 115 }
    | "-"                                                                               { 116 }
    ;

sign
    : "+"                                                                               { 117 }
    | "-"                                                                               { 118 }
    ;

mulOp
    : "*"                                                                               { 122 }
    | "/"                                                                               { 123 }
    | "%"                                                                               { 124 }
    | "**"                                                                              { 125 }
    ;

// ---- Operands

operand
    : primary                                                                           { 161 }
    | "number" "fract"                                                                  { 162 }
    | "fract"                                                                           { 163 }
    | "number"                                                                          { 164 }
    | "STRING"                                                                          { 165 }
    | "NullStr"                                                                         { 166 }
    | operand "[" argList "]"                                                           { 167 }
    | "@" operand                                                                       { 168 }
    | ".t."                                                                             { 169 }
    | ".f."                                                                             { 170 }
    | "nil"                                                                             { 171 }
    | "(" argList ")"                                                                   { 172 }
    | "(" value ")"                                                                     { 173 }
    | emptyCall "objPart" "(" argList ")"                                               { 178 }
    | emptyCall "objPart"                                                               { 179 }
    | incDec                                                                            { 191 }
    | codeBlock                                                                         { 236 }
    ;

incDec
    : "ICR" operand                                                                     { 185 }
    | operand "ICR"                                                                     { 186 }
    | "DCR" operand                                                                     { 187 }
    | operand "DCR"                                                                     { 188 }
    ;

codeBlock
    : "{" "|" paramNames "|" argList "}"                                                { 232 }
    | "{" "|" "|" argList "}"                                                           { 233 }
    | "{" "|" paramNames "|" expression "}"                                             { 234 }
    | "{" "|" "|" expression "}"                                                        { 235 }
    ;

primary
    : nameRef                                                                           { 145 }
    | arrayElement                                                                      { 146 }
    | funcCall                                                                          { 147 }
    | memberRef                                                                         { 148 }
    | methodCall                                                                        { 149 }
    | aliasedRef                                                                        { 150 }
    | memvarRef                                                                         { 151 }
    | arrayLiteral                                                                      { 152 }
    | macroRef                                                                          { 153 }
    | macroConcat                                                                       { 154 }
    ;

arrayElement
    : primary "[" argList "]"                                                           { 144 }
    ;

arrayLiteral
    : "{" argList "}"                                                                   { 192 }
    | "{" "}"                                                                           { 193 }
    ;

memberRef
    : primary "objPart"                                                                 { 174 }
    ;

methodCall
    : memberRef "(" argList ")"                                                         { 175 }
    | memberRef "(" ")"                                                                 { 176 }
    | "_Super" "objPart" "(" argList ")"                                                { 177 }
    ;

// ---- Calls

funcCall
    : nameRef "(" argList ")"                                                           { 81 }
    | emptyCall                                                                         { 82 }
    | "substr" "(" value "," value ")"                                                  { 83 }
    | "substr" "(" value "," value "," value ")"                                        { 84 }
    | "trim" "(" value ")"                                                              { 85 }
    | "rtrim" "(" value ")"                                                             { 86 }
    | "ltrim" "(" value ")"                                                             { 87 }
    | "lower" "(" value ")"                                                             { 88 }
    | "upper" "(" value ")"                                                             { 89 }
    | "upper" "(" ")"                                                                   { 90 }
    | "len" "(" value ")"                                                               { 91 }
    | "round" "(" value "," value ")"                                                   { 92 }
    | "val" "(" value ")"                                                               { 93 }
    | "strzero" "(" value ")"                                                           { 94 }
    | "strzero" "(" value "," value ")"                                                 { 95 }
    | "strzero" "(" value "," value "," value ")"                                       { 96 }
    | "dbselectarea" "(" value ")"                                                      { 97 }
    | "if" iifArgs                                                                      { 180 }
    | "iif" iifArgs                                                                     { 181 }
    | "break" "(" value ")"                                                             { 246 }
    ;

emptyCall
    : nameRef "(" ")"                                                                   { 98 }
    ;

iifArgs
    : "(" value "," optValue "," optValue ")"                                           { 182 }
    ;

argList
    : optArg                                                                            { 196 }
    | argList "," optArg                                                                { 197 }
    ;

optArg
    : value                                                                             { 198 }
    | %empty                                                                            { 199 }
    ;

// ---- Aliases and macros

memvarRef
    : "memvar" nameRef                                                                  { 126 }
    | "memvar" macroRef                                                                 { 127 }
    | "memvar" "(" value ")"                                                            { 128 }
    ;

aliasedRef
    : aliasHead "AliasOp" nameRef                                                       { 129 }
    | aliasHead "AliasOp" macroRef                                                      { 130 }
    | aliasHead "AliasOp" "(" value ")"                                                 { 131 }
    | aliasHead "AliasOp" "(" argList ")"                                               { 132 }
    | aliasHead "aliasend"                                                              { 133 }
    | fieldPrefix aliasedRef                                                            { 134 }
    | fieldPrefix nameRef                                                               { 135 }
    | "field" "aliasend"                                                                { 136 }
    | fieldPrefix macroRef                                                              { 137 }
    | fieldPrefix "(" value ")"                                                         { 138 }
    ;

fieldPrefix
    : "field" "AliasOp"                                                                 { 139 }
    | "fieldAliasOp"                                                                    { 140 }
    ;

aliasHead
    : nameRef                                                                           { 141 }
    | macroRef                                                                          { 142 }
    | "(" value ")"                                                                     { 143 }
    ;

macroRef
    : "macroName"                                                                       { 155 }
    | macroPart                                                                         { 156 }
    ;

macroPart
    : "macroFunct" value ")"                                                            { 157 }
    | "macroNamePoint"                                                                  { 158 }
    ;

macroConcat
    : operand macroRef                                                                  { 159 }
    | macroPart operand                                                                 { 160 }
    ;

// ---- Names. Some keywords serve as names too.

nameRef
    : "identName"                                                                       { 6 }
    | "local"                                                                           { 7 }
    | "sequence"                                                                        { 8 }
    | "step"                                                                            { 9 }
    | "if"                                                                              { 10 }
    | "month"                                                                           { 11 }
    | "fcount"                                                                          { 12 }
    | "lastrec"                                                                         { 13 }
    | "transform"                                                                       { 14 }
    | "fieldname"                                                                       { 15 }
    | "pcount"                                                                          { 16 }
    | "seconds"                                                                         { 17 }
    | "deleted"                                                                         { 18 }
    | "select"                                                                          { 19 }
    | "devpos"                                                                          { 20 }
    | "flock"                                                                           { 21 }
    | "reccount"                                                                        { 22 }
    | "setpos"                                                                          { 23 }
    | "found"                                                                           { 24 }
    | "recno"                                                                           { 25 }
    | "space"                                                                           { 26 }
    | "replicate"                                                                       { 27 }
    | "valtype"                                                                         { 28 }
    | "rlock"                                                                           { 29 }
    | "cmonth"                                                                          { 30 }
    | "empty"                                                                           { 31 }
    | "inkey"                                                                           { 32 }
    | "as"                                                                              { 33 }
    | "substr"                                                                          { 34 }
    | "identName" macroRef                                                              { 35 }
    | "macroNamePointIdent"                                                             { 36 }
    | "val"                                                                             { 37 }
    ;
