NAME          FLUID
ROWS
 G  N
 G  P
 G  K
 G  CA
 G  S
 G  ZN
 E  WT
 N  COST
 N  PRICE
COLUMNS
*234567890123456789012345678901234567890123456789012345678901
    WATER     WT            1.000000   COST          2.000000   
    WATER     PRICE         2.500000
    UAN28     N             0.280000   WT            1.000000   
    UAN28     COST        325.000000   PRICE       406.250000   
    UAN32     N             0.320000   WT            1.000000   
    UAN32     COST        370.000000   PRICE       462.500000   
    1034      N             0.100000   P             0.340000   
    1034      WT            1.000000   COST        645.000000   
    1034      PRICE       806.250000
    MOPW      K             0.620000   WT            1.000000   
    MOPW      COST        530.000000   PRICE       662.500000   
    ATS       N             0.120000   S             0.260000   
    ATS       WT            1.000000   COST        340.000000   
    ATS       PRICE       425.000000
    KTS       K             0.250000   S             0.170000   
    KTS       WT            1.000000   COST        740.000000   
    KTS       PRICE       925.000000
    CATS      CA            0.060000   S             0.100000   
    CATS      WT            1.000000   COST        420.000000   
    CATS      PRICE       525.000000
    ZNEDTAL   ZN            0.090000   WT            1.000000   
    ZNEDTAL   COST       2660.000000   PRICE      3325.000000   
    PRODUCT   WT           -1.000000   COST          0.000000   
    PRODUCT   PRICE         0.000000
*234567890123456789012345678901234567890123456789012345678901
RHS
    RHS1      N             0.090000   
    RHS1      P             0.180000   
    RHS1      K             0.090000   
BOUNDS
 LO BND1      PRODUCT       1.000000   
 UP BND1      PRODUCT       1.000000   
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    CA        T   F     100.000000    00 Calcium
    S         T   F     100.000000    00 Sulfur
    ZN        T   F     100.000000    00 Zinc
    WT        F   F       1.000000    00 Weight
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    WATER     F   F    2000.000000    00 Water
    UAN28     F   F    2000.000000    00 UAN 28
    UAN32     F   F    2000.000000    00 UAN 32
    1034      F   F    2000.000000    00 10-34-0
    MOPW      F   F    2000.000000    00 Potash White
    ATS       F   F    2000.000000    00 ATS 12-0-0-26S
    KTS       F   F    2000.000000    00 KTS 0-0-25-17S
    CATS      F   F    2000.000000    00 CaTs
    ZNEDTAL   F   F    2000.000000    00 Zinc EDTA Liq
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
