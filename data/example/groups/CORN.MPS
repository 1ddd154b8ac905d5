NAME          CORN
ROWS
 G  N
 G  P
 G  K
 G  S
 G  ZN
 E  WT
 N  COST
 N  PRICE
COLUMNS
*234567890123456789012345678901234567890123456789012345678901
    UREA      N             0.460000   WT            1.000000   
    UREA      COST        530.000000   PRICE       662.500000   
    AS        N             0.210000   S             0.240000   
    AS        WT            1.000000   COST        400.000000   
    AS        PRICE       500.000000
    DAP       N             0.180000   P             0.460000   
    DAP       WT            1.000000   COST        740.000000   
    DAP       PRICE       925.000000
    MAP       N             0.110000   P             0.520000   
    MAP       WT            1.000000   COST        780.000000   
    MAP       PRICE       975.000000
    TSP       P             0.460000   WT            1.000000   
    TSP       COST        610.000000   PRICE       762.500000   
    MOPG      K             0.600000   WT            1.000000   
    MOPG      COST        435.000000   PRICE       543.750000   
    SOPG      K             0.500000   S             0.170000   
    SOPG      WT            1.000000   COST        780.000000   
    SOPG      PRICE       975.000000
    ZNSO4     S             0.174000   ZN            0.355000   
    ZNSO4     WT            1.000000   COST       1805.000000   
    ZNSO4     PRICE      2256.250000
    PRODUCT   WT           -1.000000   COST          0.000000   
    PRODUCT   PRICE         0.000000
*234567890123456789012345678901234567890123456789012345678901
RHS
    RHS1      N             1.800000   
    RHS1      P             0.700000   
    RHS1      K             0.900000   
    RHS1      S             0.150000   
    RHS1      ZN            0.010000   
BOUNDS
 UP BND1      PRODUCT       0.000000   
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    S         T   F     100.000000    00 Sulfur
    ZN        T   F     100.000000    00 Zinc
    WT        F   F       1.000000    00 Weight
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    UREA      F   F    2000.000000    00 Urea
    AS        F   F    2000.000000    00 Amm Sulfate
    DAP       F   F    2000.000000    00 DAP
    MAP       F   F    2000.000000    00 MAP
    TSP       F   F    2000.000000    00 TSP
    MOPG      F   F    2000.000000    00 Potash Gran
    SOPG      F   F    2000.000000    00 SOP Gran
    ZNSO4     F   F    2000.000000    00 Zinc Sulfate
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
