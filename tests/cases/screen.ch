#define BUTTON_WIDTH 40

#xcommand @ <row>, <col> BUTTON [<var> PROMPT] <text> [SIZE <w>, <h>] ;
        [<of: OF, WINDOW> <owner>] [ACTION <action,...>] [<pixel: PIXEL>] => ;
    [<var> :=] Button():New(<row>, <col>, <text>, <w>, <h>, <owner>, <{action}>, <.pixel.>)
