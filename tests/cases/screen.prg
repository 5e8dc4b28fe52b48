#include "screen.ch"

USER FUNCTION Edit(oDlg)
    local oOk, n := 0

    @ 1, 2 BUTTON oOk PROMPT "Ok" SIZE BUTTON_WIDTH, 12 OF oDlg ;
        ACTION Save(), Close() PIXEL
    @ 3, 4 BUTTON 'Cancel' WINDOW oDlg

    DO WHILE .not. Done() .and. n < 10 // at most ten times
        n++ ; Wait()
    ENDDO
return n
