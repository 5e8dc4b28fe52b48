// The standard header: every source begins with it, without asking.

#define CRLF Chr(13) + Chr(10)

#command ? [<list,...>] => QOut(<list>)

#xcommand DEFAULT <var> TO <value> [, <varN> TO <valueN>] => ;
    <var> := Coalesce(<var>, <value>) [; <varN> := Coalesce(<varN>, <valueN>)]

#command USE <(table)> [ALIAS <alias>] [<shared: SHARED>] => ;
    DbUseArea(<(table)>, <"alias">, <.shared.>)

#command REPLACE <column> WITH <value> [, <columnN> WITH <valueN>] => ;
    FieldSet(<"column">, <value>) [; FieldSet(<"columnN">, <valueN>)]

#command COUNT TO <var> [FOR <condition>] => <var> := DbCount(<{condition}>)

#command SKIP => DbSkip(1)
