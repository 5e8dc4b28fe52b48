#command DO WHILE <cond> => while <cond>
#xcommand USER FUNCTION <name> => function U_<name>

#xcommand CLASS <name> [FROM <parent>] => _ObjNewClass(<name>, <parent>)
#xcommand DATA <name> [INIT <value>] => _ObjClassData(<name>, , , <value>)
#xcommand ENDCLASS => _ObjEndClass()
