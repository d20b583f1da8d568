' 32MX795F512L device module: registers, bits, CONFIG settings and device facts.
' Registers at their KSEG1 addresses from the PIC32MX5xx/6xx/7xx (DS61156) data sheet;
' RAM from $A0000000, as the kit's linker scripts place it.

' device facts
#variable _core = 32
#variable _maxram = 131072
#variable _maxrom = 524288
#variable _ramstart = $A0000000
#variable _ports = 7
#variable _adc = 16
#variable _adres = 10
#variable _usart = 6
#variable _spi = 4
#variable _eeprom = 0
#variable _maxclock = 80000000

Module PIC32MX795F512L

' special-function registers
System TRISA As UInteger Volatile Absolute $BF886000
System TRISACLR As UInteger Volatile Absolute $BF886004
System TRISASET As UInteger Volatile Absolute $BF886008
System TRISAINV As UInteger Volatile Absolute $BF88600C
System Port PORTA As UInteger Volatile Absolute $BF886010
System PORTACLR As UInteger Volatile Absolute $BF886014
System PORTASET As UInteger Volatile Absolute $BF886018
System PORTAINV As UInteger Volatile Absolute $BF88601C
System Port LATA As UInteger Volatile Absolute $BF886020
System LATACLR As UInteger Volatile Absolute $BF886024
System LATASET As UInteger Volatile Absolute $BF886028
System LATAINV As UInteger Volatile Absolute $BF88602C
System ODCA As UInteger Volatile Absolute $BF886030
System ODCACLR As UInteger Volatile Absolute $BF886034
System ODCASET As UInteger Volatile Absolute $BF886038
System ODCAINV As UInteger Volatile Absolute $BF88603C
System TRISB As UInteger Volatile Absolute $BF886040
System TRISBCLR As UInteger Volatile Absolute $BF886044
System TRISBSET As UInteger Volatile Absolute $BF886048
System TRISBINV As UInteger Volatile Absolute $BF88604C
System Port PORTB As UInteger Volatile Absolute $BF886050
System PORTBCLR As UInteger Volatile Absolute $BF886054
System PORTBSET As UInteger Volatile Absolute $BF886058
System PORTBINV As UInteger Volatile Absolute $BF88605C
System Port LATB As UInteger Volatile Absolute $BF886060
System LATBCLR As UInteger Volatile Absolute $BF886064
System LATBSET As UInteger Volatile Absolute $BF886068
System LATBINV As UInteger Volatile Absolute $BF88606C
System ODCB As UInteger Volatile Absolute $BF886070
System ODCBCLR As UInteger Volatile Absolute $BF886074
System ODCBSET As UInteger Volatile Absolute $BF886078
System ODCBINV As UInteger Volatile Absolute $BF88607C
System TRISC As UInteger Volatile Absolute $BF886080
System TRISCCLR As UInteger Volatile Absolute $BF886084
System TRISCSET As UInteger Volatile Absolute $BF886088
System TRISCINV As UInteger Volatile Absolute $BF88608C
System Port PORTC As UInteger Volatile Absolute $BF886090
System PORTCCLR As UInteger Volatile Absolute $BF886094
System PORTCSET As UInteger Volatile Absolute $BF886098
System PORTCINV As UInteger Volatile Absolute $BF88609C
System Port LATC As UInteger Volatile Absolute $BF8860A0
System LATCCLR As UInteger Volatile Absolute $BF8860A4
System LATCSET As UInteger Volatile Absolute $BF8860A8
System LATCINV As UInteger Volatile Absolute $BF8860AC
System ODCC As UInteger Volatile Absolute $BF8860B0
System ODCCCLR As UInteger Volatile Absolute $BF8860B4
System ODCCSET As UInteger Volatile Absolute $BF8860B8
System ODCCINV As UInteger Volatile Absolute $BF8860BC
System TRISD As UInteger Volatile Absolute $BF8860C0
System TRISDCLR As UInteger Volatile Absolute $BF8860C4
System TRISDSET As UInteger Volatile Absolute $BF8860C8
System TRISDINV As UInteger Volatile Absolute $BF8860CC
System Port PORTD As UInteger Volatile Absolute $BF8860D0
System PORTDCLR As UInteger Volatile Absolute $BF8860D4
System PORTDSET As UInteger Volatile Absolute $BF8860D8
System PORTDINV As UInteger Volatile Absolute $BF8860DC
System Port LATD As UInteger Volatile Absolute $BF8860E0
System LATDCLR As UInteger Volatile Absolute $BF8860E4
System LATDSET As UInteger Volatile Absolute $BF8860E8
System LATDINV As UInteger Volatile Absolute $BF8860EC
System ODCD As UInteger Volatile Absolute $BF8860F0
System ODCDCLR As UInteger Volatile Absolute $BF8860F4
System ODCDSET As UInteger Volatile Absolute $BF8860F8
System ODCDINV As UInteger Volatile Absolute $BF8860FC
System TRISE As UInteger Volatile Absolute $BF886100
System TRISECLR As UInteger Volatile Absolute $BF886104
System TRISESET As UInteger Volatile Absolute $BF886108
System TRISEINV As UInteger Volatile Absolute $BF88610C
System Port PORTE As UInteger Volatile Absolute $BF886110
System PORTECLR As UInteger Volatile Absolute $BF886114
System PORTESET As UInteger Volatile Absolute $BF886118
System PORTEINV As UInteger Volatile Absolute $BF88611C
System Port LATE As UInteger Volatile Absolute $BF886120
System LATECLR As UInteger Volatile Absolute $BF886124
System LATESET As UInteger Volatile Absolute $BF886128
System LATEINV As UInteger Volatile Absolute $BF88612C
System ODCE As UInteger Volatile Absolute $BF886130
System ODCECLR As UInteger Volatile Absolute $BF886134
System ODCESET As UInteger Volatile Absolute $BF886138
System ODCEINV As UInteger Volatile Absolute $BF88613C
System TRISF As UInteger Volatile Absolute $BF886140
System TRISFCLR As UInteger Volatile Absolute $BF886144
System TRISFSET As UInteger Volatile Absolute $BF886148
System TRISFINV As UInteger Volatile Absolute $BF88614C
System Port PORTF As UInteger Volatile Absolute $BF886150
System PORTFCLR As UInteger Volatile Absolute $BF886154
System PORTFSET As UInteger Volatile Absolute $BF886158
System PORTFINV As UInteger Volatile Absolute $BF88615C
System Port LATF As UInteger Volatile Absolute $BF886160
System LATFCLR As UInteger Volatile Absolute $BF886164
System LATFSET As UInteger Volatile Absolute $BF886168
System LATFINV As UInteger Volatile Absolute $BF88616C
System ODCF As UInteger Volatile Absolute $BF886170
System ODCFCLR As UInteger Volatile Absolute $BF886174
System ODCFSET As UInteger Volatile Absolute $BF886178
System ODCFINV As UInteger Volatile Absolute $BF88617C
System TRISG As UInteger Volatile Absolute $BF886180
System TRISGCLR As UInteger Volatile Absolute $BF886184
System TRISGSET As UInteger Volatile Absolute $BF886188
System TRISGINV As UInteger Volatile Absolute $BF88618C
System Port PORTG As UInteger Volatile Absolute $BF886190
System PORTGCLR As UInteger Volatile Absolute $BF886194
System PORTGSET As UInteger Volatile Absolute $BF886198
System PORTGINV As UInteger Volatile Absolute $BF88619C
System Port LATG As UInteger Volatile Absolute $BF8861A0
System LATGCLR As UInteger Volatile Absolute $BF8861A4
System LATGSET As UInteger Volatile Absolute $BF8861A8
System LATGINV As UInteger Volatile Absolute $BF8861AC
System ODCG As UInteger Volatile Absolute $BF8861B0
System ODCGCLR As UInteger Volatile Absolute $BF8861B4
System ODCGSET As UInteger Volatile Absolute $BF8861B8
System ODCGINV As UInteger Volatile Absolute $BF8861BC
System CNCON As UInteger Volatile Absolute $BF8861C0
System CNEN As UInteger Volatile Absolute $BF8861D0
System CNPUE As UInteger Volatile Absolute $BF8861E0
System OSCCON As UInteger Volatile Absolute $BF80F000
System OSCTUN As UInteger Volatile Absolute $BF80F010
System SYSKEY As UInteger Volatile Absolute $BF80F230
System RCON As UInteger Volatile Absolute $BF80F600
System RSWRST As UInteger Volatile Absolute $BF80F610
System WDTCON As UInteger Volatile Absolute $BF800000
System RTCCON As UInteger Volatile Absolute $BF800200
System T1CON As UInteger Volatile Absolute $BF800600
System TMR1 As UInteger Volatile Absolute $BF800610
System PR1 As UInteger Volatile Absolute $BF800620
System T2CON As UInteger Volatile Absolute $BF800800
System TMR2 As UInteger Volatile Absolute $BF800810
System PR2 As UInteger Volatile Absolute $BF800820
System T3CON As UInteger Volatile Absolute $BF800A00
System TMR3 As UInteger Volatile Absolute $BF800A10
System PR3 As UInteger Volatile Absolute $BF800A20
System T4CON As UInteger Volatile Absolute $BF800C00
System TMR4 As UInteger Volatile Absolute $BF800C10
System PR4 As UInteger Volatile Absolute $BF800C20
System T5CON As UInteger Volatile Absolute $BF800E00
System TMR5 As UInteger Volatile Absolute $BF800E10
System PR5 As UInteger Volatile Absolute $BF800E20
System U1MODE As UInteger Volatile Absolute $BF806000
System U1STA As UInteger Volatile Absolute $BF806010
System U1TXREG As UInteger Volatile Absolute $BF806020
System U1RXREG As UInteger Volatile Absolute $BF806030
System U1BRG As UInteger Volatile Absolute $BF806040
System U4MODE As UInteger Volatile Absolute $BF806200
System U4STA As UInteger Volatile Absolute $BF806210
System U4TXREG As UInteger Volatile Absolute $BF806220
System U4RXREG As UInteger Volatile Absolute $BF806230
System U4BRG As UInteger Volatile Absolute $BF806240
System U3MODE As UInteger Volatile Absolute $BF806400
System U3STA As UInteger Volatile Absolute $BF806410
System U3TXREG As UInteger Volatile Absolute $BF806420
System U3RXREG As UInteger Volatile Absolute $BF806430
System U3BRG As UInteger Volatile Absolute $BF806440
System U6MODE As UInteger Volatile Absolute $BF806600
System U6STA As UInteger Volatile Absolute $BF806610
System U6TXREG As UInteger Volatile Absolute $BF806620
System U6RXREG As UInteger Volatile Absolute $BF806630
System U6BRG As UInteger Volatile Absolute $BF806640
System U2MODE As UInteger Volatile Absolute $BF806800
System U2STA As UInteger Volatile Absolute $BF806810
System U2TXREG As UInteger Volatile Absolute $BF806820
System U2RXREG As UInteger Volatile Absolute $BF806830
System U2BRG As UInteger Volatile Absolute $BF806840
System U5MODE As UInteger Volatile Absolute $BF806A00
System U5STA As UInteger Volatile Absolute $BF806A10
System U5TXREG As UInteger Volatile Absolute $BF806A20
System U5RXREG As UInteger Volatile Absolute $BF806A30
System U5BRG As UInteger Volatile Absolute $BF806A40
System SPI3CON As UInteger Volatile Absolute $BF805800
System SPI3STAT As UInteger Volatile Absolute $BF805810
System SPI3BUF As UInteger Volatile Absolute $BF805820
System SPI3BRG As UInteger Volatile Absolute $BF805830
System SPI2CON As UInteger Volatile Absolute $BF805A00
System SPI2STAT As UInteger Volatile Absolute $BF805A10
System SPI2BUF As UInteger Volatile Absolute $BF805A20
System SPI2BRG As UInteger Volatile Absolute $BF805A30
System SPI4CON As UInteger Volatile Absolute $BF805C00
System SPI4STAT As UInteger Volatile Absolute $BF805C10
System SPI4BUF As UInteger Volatile Absolute $BF805C20
System SPI4BRG As UInteger Volatile Absolute $BF805C30
System SPI1CON As UInteger Volatile Absolute $BF805E00
System SPI1STAT As UInteger Volatile Absolute $BF805E10
System SPI1BUF As UInteger Volatile Absolute $BF805E20
System SPI1BRG As UInteger Volatile Absolute $BF805E30
System AD1CON1 As UInteger Volatile Absolute $BF809000
System AD1CON2 As UInteger Volatile Absolute $BF809010
System AD1CON3 As UInteger Volatile Absolute $BF809020
System AD1CHS As UInteger Volatile Absolute $BF809040
System AD1CSSL As UInteger Volatile Absolute $BF809050
System AD1PCFG As UInteger Volatile Absolute $BF809060
System ADC1BUF0 As UInteger Volatile Absolute $BF809070
System ADC1BUF1 As UInteger Volatile Absolute $BF809080
System ADC1BUF2 As UInteger Volatile Absolute $BF809090
System ADC1BUF3 As UInteger Volatile Absolute $BF8090A0
System ADC1BUF4 As UInteger Volatile Absolute $BF8090B0
System ADC1BUF5 As UInteger Volatile Absolute $BF8090C0
System ADC1BUF6 As UInteger Volatile Absolute $BF8090D0
System ADC1BUF7 As UInteger Volatile Absolute $BF8090E0
System ADC1BUF8 As UInteger Volatile Absolute $BF8090F0
System ADC1BUF9 As UInteger Volatile Absolute $BF809100
System ADC1BUFA As UInteger Volatile Absolute $BF809110
System ADC1BUFB As UInteger Volatile Absolute $BF809120
System ADC1BUFC As UInteger Volatile Absolute $BF809130
System ADC1BUFD As UInteger Volatile Absolute $BF809140
System ADC1BUFE As UInteger Volatile Absolute $BF809150
System ADC1BUFF As UInteger Volatile Absolute $BF809160
System INTCON As UInteger Volatile Absolute $BF881000
System INTSTAT As UInteger Volatile Absolute $BF881010
System IPTMR As UInteger Volatile Absolute $BF881020
System IFS0 As UInteger Volatile Absolute $BF881030
System IFS1 As UInteger Volatile Absolute $BF881040
System IFS2 As UInteger Volatile Absolute $BF881050
System IEC0 As UInteger Volatile Absolute $BF881060
System IEC1 As UInteger Volatile Absolute $BF881070
System IEC2 As UInteger Volatile Absolute $BF881080
System IPC0 As UInteger Volatile Absolute $BF881090
System IPC1 As UInteger Volatile Absolute $BF8810A0
System IPC2 As UInteger Volatile Absolute $BF8810B0
System IPC3 As UInteger Volatile Absolute $BF8810C0
System IPC4 As UInteger Volatile Absolute $BF8810D0
System IPC5 As UInteger Volatile Absolute $BF8810E0
System IPC6 As UInteger Volatile Absolute $BF8810F0
System IPC7 As UInteger Volatile Absolute $BF881100
System IPC8 As UInteger Volatile Absolute $BF881110
System IPC9 As UInteger Volatile Absolute $BF881120
System IPC10 As UInteger Volatile Absolute $BF881130
System IPC11 As UInteger Volatile Absolute $BF881140
System IPC12 As UInteger Volatile Absolute $BF881150
System BMXCON As UInteger Volatile Absolute $BF882000
System CHECON As UInteger Volatile Absolute $BF884000
System OC1CON As UInteger Volatile Absolute $BF803000
System OC1R As UInteger Volatile Absolute $BF803010
System OC1RS As UInteger Volatile Absolute $BF803020
System OC2CON As UInteger Volatile Absolute $BF803200
System OC2R As UInteger Volatile Absolute $BF803210
System OC2RS As UInteger Volatile Absolute $BF803220
System OC3CON As UInteger Volatile Absolute $BF803400
System OC3R As UInteger Volatile Absolute $BF803410
System OC3RS As UInteger Volatile Absolute $BF803420
System OC4CON As UInteger Volatile Absolute $BF803600
System OC4R As UInteger Volatile Absolute $BF803610
System OC4RS As UInteger Volatile Absolute $BF803620
System OC5CON As UInteger Volatile Absolute $BF803800
System OC5R As UInteger Volatile Absolute $BF803810
System OC5RS As UInteger Volatile Absolute $BF803820

' system registers of the C program
System reg0 As UInteger Volatile Absolute $A0000000
System reg1 As UInteger Volatile Absolute $A0000004
System a0 As UInteger Volatile Absolute $A0000008
System a1 As UInteger Volatile Absolute $A000000C
System a2 As UInteger Volatile Absolute $A0000010

' register bits
Public Dim TRISA0 As TRISA.0
Public Dim RA0 As PORTA.0
Public Dim LATA0 As LATA.0
Public Dim TRISA1 As TRISA.1
Public Dim RA1 As PORTA.1
Public Dim LATA1 As LATA.1
Public Dim TRISA2 As TRISA.2
Public Dim RA2 As PORTA.2
Public Dim LATA2 As LATA.2
Public Dim TRISA3 As TRISA.3
Public Dim RA3 As PORTA.3
Public Dim LATA3 As LATA.3
Public Dim TRISA4 As TRISA.4
Public Dim RA4 As PORTA.4
Public Dim LATA4 As LATA.4
Public Dim TRISA5 As TRISA.5
Public Dim RA5 As PORTA.5
Public Dim LATA5 As LATA.5
Public Dim TRISA6 As TRISA.6
Public Dim RA6 As PORTA.6
Public Dim LATA6 As LATA.6
Public Dim TRISA7 As TRISA.7
Public Dim RA7 As PORTA.7
Public Dim LATA7 As LATA.7
Public Dim TRISA8 As TRISA.8
Public Dim RA8 As PORTA.8
Public Dim LATA8 As LATA.8
Public Dim TRISA9 As TRISA.9
Public Dim RA9 As PORTA.9
Public Dim LATA9 As LATA.9
Public Dim TRISA10 As TRISA.10
Public Dim RA10 As PORTA.10
Public Dim LATA10 As LATA.10
Public Dim TRISA11 As TRISA.11
Public Dim RA11 As PORTA.11
Public Dim LATA11 As LATA.11
Public Dim TRISA12 As TRISA.12
Public Dim RA12 As PORTA.12
Public Dim LATA12 As LATA.12
Public Dim TRISA13 As TRISA.13
Public Dim RA13 As PORTA.13
Public Dim LATA13 As LATA.13
Public Dim TRISA14 As TRISA.14
Public Dim RA14 As PORTA.14
Public Dim LATA14 As LATA.14
Public Dim TRISA15 As TRISA.15
Public Dim RA15 As PORTA.15
Public Dim LATA15 As LATA.15
Public Dim TRISB0 As TRISB.0
Public Dim RB0 As PORTB.0
Public Dim LATB0 As LATB.0
Public Dim TRISB1 As TRISB.1
Public Dim RB1 As PORTB.1
Public Dim LATB1 As LATB.1
Public Dim TRISB2 As TRISB.2
Public Dim RB2 As PORTB.2
Public Dim LATB2 As LATB.2
Public Dim TRISB3 As TRISB.3
Public Dim RB3 As PORTB.3
Public Dim LATB3 As LATB.3
Public Dim TRISB4 As TRISB.4
Public Dim RB4 As PORTB.4
Public Dim LATB4 As LATB.4
Public Dim TRISB5 As TRISB.5
Public Dim RB5 As PORTB.5
Public Dim LATB5 As LATB.5
Public Dim TRISB6 As TRISB.6
Public Dim RB6 As PORTB.6
Public Dim LATB6 As LATB.6
Public Dim TRISB7 As TRISB.7
Public Dim RB7 As PORTB.7
Public Dim LATB7 As LATB.7
Public Dim TRISB8 As TRISB.8
Public Dim RB8 As PORTB.8
Public Dim LATB8 As LATB.8
Public Dim TRISB9 As TRISB.9
Public Dim RB9 As PORTB.9
Public Dim LATB9 As LATB.9
Public Dim TRISB10 As TRISB.10
Public Dim RB10 As PORTB.10
Public Dim LATB10 As LATB.10
Public Dim TRISB11 As TRISB.11
Public Dim RB11 As PORTB.11
Public Dim LATB11 As LATB.11
Public Dim TRISB12 As TRISB.12
Public Dim RB12 As PORTB.12
Public Dim LATB12 As LATB.12
Public Dim TRISB13 As TRISB.13
Public Dim RB13 As PORTB.13
Public Dim LATB13 As LATB.13
Public Dim TRISB14 As TRISB.14
Public Dim RB14 As PORTB.14
Public Dim LATB14 As LATB.14
Public Dim TRISB15 As TRISB.15
Public Dim RB15 As PORTB.15
Public Dim LATB15 As LATB.15
Public Dim TRISC0 As TRISC.0
Public Dim RC0 As PORTC.0
Public Dim LATC0 As LATC.0
Public Dim TRISC1 As TRISC.1
Public Dim RC1 As PORTC.1
Public Dim LATC1 As LATC.1
Public Dim TRISC2 As TRISC.2
Public Dim RC2 As PORTC.2
Public Dim LATC2 As LATC.2
Public Dim TRISC3 As TRISC.3
Public Dim RC3 As PORTC.3
Public Dim LATC3 As LATC.3
Public Dim TRISC4 As TRISC.4
Public Dim RC4 As PORTC.4
Public Dim LATC4 As LATC.4
Public Dim TRISC5 As TRISC.5
Public Dim RC5 As PORTC.5
Public Dim LATC5 As LATC.5
Public Dim TRISC6 As TRISC.6
Public Dim RC6 As PORTC.6
Public Dim LATC6 As LATC.6
Public Dim TRISC7 As TRISC.7
Public Dim RC7 As PORTC.7
Public Dim LATC7 As LATC.7
Public Dim TRISC8 As TRISC.8
Public Dim RC8 As PORTC.8
Public Dim LATC8 As LATC.8
Public Dim TRISC9 As TRISC.9
Public Dim RC9 As PORTC.9
Public Dim LATC9 As LATC.9
Public Dim TRISC10 As TRISC.10
Public Dim RC10 As PORTC.10
Public Dim LATC10 As LATC.10
Public Dim TRISC11 As TRISC.11
Public Dim RC11 As PORTC.11
Public Dim LATC11 As LATC.11
Public Dim TRISC12 As TRISC.12
Public Dim RC12 As PORTC.12
Public Dim LATC12 As LATC.12
Public Dim TRISC13 As TRISC.13
Public Dim RC13 As PORTC.13
Public Dim LATC13 As LATC.13
Public Dim TRISC14 As TRISC.14
Public Dim RC14 As PORTC.14
Public Dim LATC14 As LATC.14
Public Dim TRISC15 As TRISC.15
Public Dim RC15 As PORTC.15
Public Dim LATC15 As LATC.15
Public Dim TRISD0 As TRISD.0
Public Dim RD0 As PORTD.0
Public Dim LATD0 As LATD.0
Public Dim TRISD1 As TRISD.1
Public Dim RD1 As PORTD.1
Public Dim LATD1 As LATD.1
Public Dim TRISD2 As TRISD.2
Public Dim RD2 As PORTD.2
Public Dim LATD2 As LATD.2
Public Dim TRISD3 As TRISD.3
Public Dim RD3 As PORTD.3
Public Dim LATD3 As LATD.3
Public Dim TRISD4 As TRISD.4
Public Dim RD4 As PORTD.4
Public Dim LATD4 As LATD.4
Public Dim TRISD5 As TRISD.5
Public Dim RD5 As PORTD.5
Public Dim LATD5 As LATD.5
Public Dim TRISD6 As TRISD.6
Public Dim RD6 As PORTD.6
Public Dim LATD6 As LATD.6
Public Dim TRISD7 As TRISD.7
Public Dim RD7 As PORTD.7
Public Dim LATD7 As LATD.7
Public Dim TRISD8 As TRISD.8
Public Dim RD8 As PORTD.8
Public Dim LATD8 As LATD.8
Public Dim TRISD9 As TRISD.9
Public Dim RD9 As PORTD.9
Public Dim LATD9 As LATD.9
Public Dim TRISD10 As TRISD.10
Public Dim RD10 As PORTD.10
Public Dim LATD10 As LATD.10
Public Dim TRISD11 As TRISD.11
Public Dim RD11 As PORTD.11
Public Dim LATD11 As LATD.11
Public Dim TRISD12 As TRISD.12
Public Dim RD12 As PORTD.12
Public Dim LATD12 As LATD.12
Public Dim TRISD13 As TRISD.13
Public Dim RD13 As PORTD.13
Public Dim LATD13 As LATD.13
Public Dim TRISD14 As TRISD.14
Public Dim RD14 As PORTD.14
Public Dim LATD14 As LATD.14
Public Dim TRISD15 As TRISD.15
Public Dim RD15 As PORTD.15
Public Dim LATD15 As LATD.15
Public Dim TRISE0 As TRISE.0
Public Dim RE0 As PORTE.0
Public Dim LATE0 As LATE.0
Public Dim TRISE1 As TRISE.1
Public Dim RE1 As PORTE.1
Public Dim LATE1 As LATE.1
Public Dim TRISE2 As TRISE.2
Public Dim RE2 As PORTE.2
Public Dim LATE2 As LATE.2
Public Dim TRISE3 As TRISE.3
Public Dim RE3 As PORTE.3
Public Dim LATE3 As LATE.3
Public Dim TRISE4 As TRISE.4
Public Dim RE4 As PORTE.4
Public Dim LATE4 As LATE.4
Public Dim TRISE5 As TRISE.5
Public Dim RE5 As PORTE.5
Public Dim LATE5 As LATE.5
Public Dim TRISE6 As TRISE.6
Public Dim RE6 As PORTE.6
Public Dim LATE6 As LATE.6
Public Dim TRISE7 As TRISE.7
Public Dim RE7 As PORTE.7
Public Dim LATE7 As LATE.7
Public Dim TRISE8 As TRISE.8
Public Dim RE8 As PORTE.8
Public Dim LATE8 As LATE.8
Public Dim TRISE9 As TRISE.9
Public Dim RE9 As PORTE.9
Public Dim LATE9 As LATE.9
Public Dim TRISE10 As TRISE.10
Public Dim RE10 As PORTE.10
Public Dim LATE10 As LATE.10
Public Dim TRISE11 As TRISE.11
Public Dim RE11 As PORTE.11
Public Dim LATE11 As LATE.11
Public Dim TRISE12 As TRISE.12
Public Dim RE12 As PORTE.12
Public Dim LATE12 As LATE.12
Public Dim TRISE13 As TRISE.13
Public Dim RE13 As PORTE.13
Public Dim LATE13 As LATE.13
Public Dim TRISE14 As TRISE.14
Public Dim RE14 As PORTE.14
Public Dim LATE14 As LATE.14
Public Dim TRISE15 As TRISE.15
Public Dim RE15 As PORTE.15
Public Dim LATE15 As LATE.15
Public Dim TRISF0 As TRISF.0
Public Dim RF0 As PORTF.0
Public Dim LATF0 As LATF.0
Public Dim TRISF1 As TRISF.1
Public Dim RF1 As PORTF.1
Public Dim LATF1 As LATF.1
Public Dim TRISF2 As TRISF.2
Public Dim RF2 As PORTF.2
Public Dim LATF2 As LATF.2
Public Dim TRISF3 As TRISF.3
Public Dim RF3 As PORTF.3
Public Dim LATF3 As LATF.3
Public Dim TRISF4 As TRISF.4
Public Dim RF4 As PORTF.4
Public Dim LATF4 As LATF.4
Public Dim TRISF5 As TRISF.5
Public Dim RF5 As PORTF.5
Public Dim LATF5 As LATF.5
Public Dim TRISF6 As TRISF.6
Public Dim RF6 As PORTF.6
Public Dim LATF6 As LATF.6
Public Dim TRISF7 As TRISF.7
Public Dim RF7 As PORTF.7
Public Dim LATF7 As LATF.7
Public Dim TRISF8 As TRISF.8
Public Dim RF8 As PORTF.8
Public Dim LATF8 As LATF.8
Public Dim TRISF9 As TRISF.9
Public Dim RF9 As PORTF.9
Public Dim LATF9 As LATF.9
Public Dim TRISF10 As TRISF.10
Public Dim RF10 As PORTF.10
Public Dim LATF10 As LATF.10
Public Dim TRISF11 As TRISF.11
Public Dim RF11 As PORTF.11
Public Dim LATF11 As LATF.11
Public Dim TRISF12 As TRISF.12
Public Dim RF12 As PORTF.12
Public Dim LATF12 As LATF.12
Public Dim TRISF13 As TRISF.13
Public Dim RF13 As PORTF.13
Public Dim LATF13 As LATF.13
Public Dim TRISF14 As TRISF.14
Public Dim RF14 As PORTF.14
Public Dim LATF14 As LATF.14
Public Dim TRISF15 As TRISF.15
Public Dim RF15 As PORTF.15
Public Dim LATF15 As LATF.15
Public Dim TRISG0 As TRISG.0
Public Dim RG0 As PORTG.0
Public Dim LATG0 As LATG.0
Public Dim TRISG1 As TRISG.1
Public Dim RG1 As PORTG.1
Public Dim LATG1 As LATG.1
Public Dim TRISG2 As TRISG.2
Public Dim RG2 As PORTG.2
Public Dim LATG2 As LATG.2
Public Dim TRISG3 As TRISG.3
Public Dim RG3 As PORTG.3
Public Dim LATG3 As LATG.3
Public Dim TRISG4 As TRISG.4
Public Dim RG4 As PORTG.4
Public Dim LATG4 As LATG.4
Public Dim TRISG5 As TRISG.5
Public Dim RG5 As PORTG.5
Public Dim LATG5 As LATG.5
Public Dim TRISG6 As TRISG.6
Public Dim RG6 As PORTG.6
Public Dim LATG6 As LATG.6
Public Dim TRISG7 As TRISG.7
Public Dim RG7 As PORTG.7
Public Dim LATG7 As LATG.7
Public Dim TRISG8 As TRISG.8
Public Dim RG8 As PORTG.8
Public Dim LATG8 As LATG.8
Public Dim TRISG9 As TRISG.9
Public Dim RG9 As PORTG.9
Public Dim LATG9 As LATG.9
Public Dim TRISG10 As TRISG.10
Public Dim RG10 As PORTG.10
Public Dim LATG10 As LATG.10
Public Dim TRISG11 As TRISG.11
Public Dim RG11 As PORTG.11
Public Dim LATG11 As LATG.11
Public Dim TRISG12 As TRISG.12
Public Dim RG12 As PORTG.12
Public Dim LATG12 As LATG.12
Public Dim TRISG13 As TRISG.13
Public Dim RG13 As PORTG.13
Public Dim LATG13 As LATG.13
Public Dim TRISG14 As TRISG.14
Public Dim RG14 As PORTG.14
Public Dim LATG14 As LATG.14
Public Dim TRISG15 As TRISG.15
Public Dim RG15 As PORTG.15
Public Dim LATG15 As LATG.15
Public Dim T1ON As T1CON.15
Public Dim T2ON As T2CON.15
Public Dim T3ON As T3CON.15
Public Dim T4ON As T4CON.15
Public Dim T5ON As T5CON.15
Public Dim MVEC As INTCON.12
Public Dim SLPEN As OSCCON.4
Public Dim POR As RCON.0
Public Dim BOR As RCON.1
Public Dim WDTO As RCON.4
Public Dim ADON As AD1CON1.15
Public Dim ASAM As AD1CON1.2
Public Dim SAMP As AD1CON1.1
Public Dim DONE As AD1CON1.0
Public Dim U1ON As U1MODE.15
Public Dim U1URXEN As U1STA.12
Public Dim U1UTXEN As U1STA.10
Public Dim U1UTXBF As U1STA.9
Public Dim U1TRMT As U1STA.8
Public Dim U1OERR As U1STA.1
Public Dim U1URXDA As U1STA.0
Public Dim U4ON As U4MODE.15
Public Dim U4URXEN As U4STA.12
Public Dim U4UTXEN As U4STA.10
Public Dim U4UTXBF As U4STA.9
Public Dim U4TRMT As U4STA.8
Public Dim U4OERR As U4STA.1
Public Dim U4URXDA As U4STA.0
Public Dim U3ON As U3MODE.15
Public Dim U3URXEN As U3STA.12
Public Dim U3UTXEN As U3STA.10
Public Dim U3UTXBF As U3STA.9
Public Dim U3TRMT As U3STA.8
Public Dim U3OERR As U3STA.1
Public Dim U3URXDA As U3STA.0
Public Dim U6ON As U6MODE.15
Public Dim U6URXEN As U6STA.12
Public Dim U6UTXEN As U6STA.10
Public Dim U6UTXBF As U6STA.9
Public Dim U6TRMT As U6STA.8
Public Dim U6OERR As U6STA.1
Public Dim U6URXDA As U6STA.0
Public Dim U2ON As U2MODE.15
Public Dim U2URXEN As U2STA.12
Public Dim U2UTXEN As U2STA.10
Public Dim U2UTXBF As U2STA.9
Public Dim U2TRMT As U2STA.8
Public Dim U2OERR As U2STA.1
Public Dim U2URXDA As U2STA.0
Public Dim U5ON As U5MODE.15
Public Dim U5URXEN As U5STA.12
Public Dim U5UTXEN As U5STA.10
Public Dim U5UTXBF As U5STA.9
Public Dim U5TRMT As U5STA.8
Public Dim U5OERR As U5STA.1
Public Dim U5URXDA As U5STA.0

' configuration settings: Config NAME = VALUE writes CONFIG NAME = VALUE
Public Config FPLLIDIV(FPLLIDIV) = {DIV_1, DIV_2, DIV_3, DIV_4, DIV_5, DIV_6, DIV_10, DIV_12}
Public Config FPLLMUL(FPLLMUL) = {MUL_15, MUL_16, MUL_17, MUL_18, MUL_19, MUL_20, MUL_21, MUL_24}
Public Config FPLLODIV(FPLLODIV) = {DIV_1, DIV_2, DIV_4, DIV_8, DIV_16, DIV_32, DIV_64, DIV_256}
Public Config FNOSC(FNOSC) = {FRC, FRCPLL, PRI, PRIPLL, SOSC, LPRC, FRCDIV16, FRCDIV}
Public Config FSOSCEN(FSOSCEN) = {OFF, ON}
Public Config IESO(IESO) = {OFF, ON}
Public Config POSCMOD(POSCMOD) = {EC, XT, HS, OFF}
Public Config OSCIOFNC(OSCIOFNC) = {ON, OFF}
Public Config FPBDIV(FPBDIV) = {DIV_1, DIV_2, DIV_4, DIV_8}
Public Config FCKSM(FCKSM) = {CSECME, CSECMD, CSDCMD}
Public Config WDTPS(WDTPS) = {PS1, PS2, PS4, PS8, PS16, PS32, PS64, PS128, PS256, PS512, PS1024, PS2048, PS4096, PS8192, PS16384, PS32768, PS65536, PS131072, PS262144, PS524288, PS1048576}
Public Config FWDTEN(FWDTEN) = {OFF, ON}
Public Config ICESEL(ICESEL) = {ICS_PGx1, ICS_PGx2, ICS_PGx3, ICS_PGx4}
Public Config PWP(PWP) = {OFF, ON}
Public Config BWP(BWP) = {OFF, ON}
Public Config CP(CP) = {OFF, ON}

End Module
