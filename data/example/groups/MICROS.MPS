NAME          MICROS
ROWS
 G  N
 G  P
 G  K
 G  CA
 G  MG
 G  S
 G  B
 G  CU
 G  FE
 G  MN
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
    MOPG      K             0.600000   WT            1.000000   
    MOPG      COST        435.000000   PRICE       543.750000   
    SOPG      K             0.500000   S             0.170000   
    SOPG      WT            1.000000   COST        780.000000   
    SOPG      PRICE       975.000000
    SPMG      K             0.220000   MG            0.108000   
    SPMG      S             0.220000   WT            1.000000   
    SPMG      COST        495.000000   PRICE       618.750000   
    GYPPEL    CA            0.210000   S             0.170000   
    GYPPEL    WT            1.000000   COST        265.000000   
    GYPPEL    PRICE       331.250000
    S90       S             0.900000   WT            1.000000   
    S90       COST        665.000000   PRICE       831.250000   
    EPSOM     MG            0.098000   S             0.130000   
    EPSOM     WT            1.000000   COST        665.000000   
    EPSOM     PRICE       831.250000
    ZNSO4     S             0.174000   ZN            0.355000   
    ZNSO4     WT            1.000000   COST       1805.000000   
    ZNSO4     PRICE      2256.250000
    MNSO4     S             0.184000   MN            0.315000   
    MNSO4     WT            1.000000   COST       1710.000000   
    MNSO4     PRICE      2137.500000
    BORAX5    B             0.148000   WT            1.000000   
    BORAX5    COST       1330.000000   PRICE      1662.500000   
    CUSO4     S             0.126000   CU            0.250000   
    CUSO4     WT            1.000000   COST       2470.000000   
    CUSO4     PRICE      3087.500000
    FESO4M    S             0.172000   FE            0.300000   
    FESO4M    WT            1.000000   COST        710.000000   
    FESO4M    PRICE       887.500000
    LIMEPC    CA            0.360000   WT            1.000000   
    LIMEPC    COST        230.000000   PRICE       287.500000   
    PRODUCT   WT           -1.000000   COST          0.000000   
    PRODUCT   PRICE         0.000000
*234567890123456789012345678901234567890123456789012345678901
RHS
    RHS1      N             1.200000   
    RHS1      P             0.500000   
    RHS1      K             0.800000   
    RHS1      MG            0.050000   
    RHS1      S             0.200000   
    RHS1      B             0.010000   
    RHS1      MN            0.020000   
    RHS1      ZN            0.020000   
BOUNDS
 UP BND1      PRODUCT       0.000000   
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    CA        T   F     100.000000    00 Calcium
    MG        T   F     100.000000    00 Magnesium
    S         T   F     100.000000    00 Sulfur
    B         T   F     100.000000    00 Boron
    CU        T   F     100.000000    00 Copper
    FE        T   F     100.000000    00 Iron
    MN        T   F     100.000000    00 Manganese
    ZN        T   F     100.000000    00 Zinc
    WT        F   F       1.000000    00 Weight
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    UREA      F   F    2000.000000    00 Urea
    AS        F   F    2000.000000    00 Amm Sulfate
    DAP       F   F    2000.000000    00 DAP
    MAP       F   F    2000.000000    00 MAP
    MOPG      F   F    2000.000000    00 Potash Gran
    SOPG      F   F    2000.000000    00 SOP Gran
    SPMG      F   F    2000.000000    00 SPM Gran
    GYPPEL    F   F    2000.000000    00 Gypsum Pellets
    S90       F   F    2000.000000    00 Sulfur 90
    EPSOM     F   F    2000.000000    00 Epsom Salt
    ZNSO4     F   F    2000.000000    00 Zinc Sulfate
    MNSO4     F   F    2000.000000    00 Mang Sulfate
    BORAX5    F   F    2000.000000    00 Borate 15
    CUSO4     F   F    2000.000000    00 Copper Sulfate
    FESO4M    F   F    2000.000000    00 Iron Sulfate 30
    LIMEPC    F   F    2000.000000    00 Pell Lime Calc
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
