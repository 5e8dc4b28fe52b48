#ifndef ORDERS_CH
#define ORDERS_CH

#define STATUS_LATE "L"
#define GRACE_DAYS 30

#xtranslate PERCENT(<part>, <whole>) => Round(100 * (<part>) / (<whole>), 1)

#ifdef DEBUG
#xcommand TRACE <list,...> => QOut(ProcName(), <list>)
#else
#xcommand TRACE <list,...> =>
#endif

#endif
