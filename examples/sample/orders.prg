#include "orders.ch"

// Marks a customer's overdue orders and reports how many there are.
Function MarkLate(cCustomer, dToday, nGrace)
    Local nLate

    DEFAULT dToday TO Date(), nGrace TO GRACE_DAYS
    USE orders ALIAS ord SHARED
    TRACE "checking", cCustomer

    BeginSql Alias "due"
        COLUMN DUEDATE AS DATE
        SELECT ID, DUEDATE FROM %table:ORD%
        WHERE CUSTOMER = %exp:cCustomer% AND %notDel%
    EndSql

    While !due->(Eof())
        If due->DUEDATE + nGrace < dToday .And. ord->(DbSeek(due->ID))
            REPLACE status WITH STATUS_LATE, ;
                    checked WITH dToday
        EndIf
        due->(DbSkip())
    EndDo

    COUNT TO nLate FOR ord->status == STATUS_LATE
    ? "Late orders:", nLate, PERCENT(nLate, LastRec())
Return nLate
