// The productions are numbered 1 to 4, in this order.

%token NUMBER 1

%%

sum : sum '+' term
    | term
    ;

term : NUMBER
     | '(' sum ')'
     ;
